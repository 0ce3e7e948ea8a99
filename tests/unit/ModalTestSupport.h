#pragma once

#include "MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Menus, dialogs and message boxes driven from tests as a user would drive them.
namespace ModalTestSupport
{
    inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 3000)
    {
        return pumpMessagesUntil (condition, timeoutMs);
    }

    inline void pumpFor (int ms)
    {
        pumpMessagesFor (ms);
    }

    inline juce::AlertWindow* currentAlertWindow()
    {
        return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    }

    // The framework keeps an alert's message only in its description, after the title.
    inline juce::String alertMessage (juce::AlertWindow& window)
    {
        return window.getDescription().fromFirstOccurrenceOf (window.getName() + ". ", false, false);
    }

    inline juce::StringArray buttonTexts (juce::AlertWindow& window)
    {
        juce::StringArray texts;

        for (auto* child : window.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                texts.add (button->getButtonText());

        return texts;
    }

    // Presses a button of the open alert window as a user would and waits until
    // the window is gone and its callback has run.
    inline bool pressAlertButton (const juce::String& buttonText)
    {
        auto* window = currentAlertWindow();

        if (window == nullptr)
            return false;

        juce::Component::SafePointer<juce::Component> safeWindow (window);
        window->triggerButtonClick (buttonText);
        return pumpUntil ([&] { return safeWindow == nullptr; });
    }

    // Closes every open modal window (menus, dialogs, boxes) with result 0.
    inline void closeAllModals()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
        pumpFor (20);
    }

    inline juce::MouseEvent mouseUpAt (juce::Component& c, juce::Point<float> position,
                                       juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &c, &c, now, position, now, 1, false);
    }
}
