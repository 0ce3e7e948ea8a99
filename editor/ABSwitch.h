#pragma once

#include "engine/OrvantaAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The A/B comparison switch: two plates, the one of the processor's active
// slot lit. A click on the unlit plate switches to it; a click on the lit one,
// or a right click anywhere, opens the "COMPARE" menu.
class ABSwitch : public juce::Component
{
public:
    explicit ABSwitch (OrvantaAudioProcessor& processorToShow);
    ~ABSwitch() override = default;

    // Menu item ids.
    static constexpr int copyToOtherId = 1;
    static constexpr int switchToOtherId = 2;

    static juce::String slotLetter (int slot);

    void refresh();
    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& e) override;

    juce::PopupMenu buildCompareMenu() const;
    void handleABMenuResult (int result);

    // The menu's callback: holds only a safe pointer, so it does nothing once
    // the switch is gone.
    static juce::ModalComponentManager::Callback* makeMenuCallback (juce::Component::SafePointer<ABSwitch>);

private:
    OrvantaAudioProcessor& processor;

public:
    // Slot last taken by refresh; the panel timer compares and writes it too.
    int cachedSlot = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ABSwitch)
};
