/*
 * Builds and shows asynchronous message boxes, with one of two implementations chosen at compile
 * time by JUCE's major version. On JUCE 8 the functions forward to the framework's own option
 * builders and to showAsync. On JUCE 7 the options are assembled by hand, with translated "OK" and
 * "Cancel" used in place of empty labels. When native alert windows are in use, the callback is
 * wrapped so a native button index becomes the header's 1 or 0 result.
 */
#include "editor/AsyncMessageBox.h"

namespace AsyncMessageBox
{

#if JUCE_MAJOR_VERSION >= 8

juce::MessageBoxOptions makeOkCancelOptions (juce::MessageBoxIconType icon, const juce::String& title,
                                             const juce::String& message, const juce::String& firstButton,
                                             const juce::String& secondButton, juce::Component* associatedComponent)
{
    return juce::MessageBoxOptions::makeOptionsOkCancel (icon, title, message, firstButton, secondButton,
                                                         associatedComponent);
}

juce::MessageBoxOptions makeOkOptions (juce::MessageBoxIconType icon, const juce::String& title,
                                       const juce::String& message, juce::Component* associatedComponent)
{
    // An empty button text is passed in place of a label.
    return juce::MessageBoxOptions::makeOptionsOk (icon, title, message, {}, associatedComponent);
}

void show (const juce::MessageBoxOptions& options, juce::ModalComponentManager::Callback* callback)
{
    juce::AlertWindow::showAsync (options, callback);
}

#else

juce::MessageBoxOptions makeOkCancelOptions (juce::MessageBoxIconType icon, const juce::String& title,
                                             const juce::String& message, const juce::String& firstButton,
                                             const juce::String& secondButton, juce::Component* associatedComponent)
{
    return juce::MessageBoxOptions()
        .withIconType (icon)
        .withTitle (title)
        .withMessage (message)
        .withButton (firstButton.isEmpty() ? TRANS ("OK") : firstButton)
        .withButton (secondButton.isEmpty() ? TRANS ("Cancel") : secondButton)
        .withAssociatedComponent (associatedComponent);
}

juce::MessageBoxOptions makeOkOptions (juce::MessageBoxIconType icon, const juce::String& title,
                                       const juce::String& message, juce::Component* associatedComponent)
{
    return juce::MessageBoxOptions()
        .withIconType (icon)
        .withTitle (title)
        .withMessage (message)
        .withButton (TRANS ("OK"))
        .withAssociatedComponent (associatedComponent);
}

void show (const juce::MessageBoxOptions& options, juce::ModalComponentManager::Callback* callback)
{
    // JUCE 7's own alert window already returns 1 / 0 for two buttons and 0 for one;
    // its native boxes return the button index instead.
    if (callback != nullptr && juce::LookAndFeel::getDefaultLookAndFeel().isUsingNativeAlertWindows())
    {
        const auto numButtons = options.getNumButtons();
        // The shared_ptr takes ownership of the caller's callback, so it is deleted along with the
        // wrapper that holds it. The capture also keeps the lambda copyable.
        auto inner = std::shared_ptr<juce::ModalComponentManager::Callback> (callback);
        callback = juce::ModalCallbackFunction::create ([inner, numButtons] (int buttonIndex)
        {
            // With two buttons, index 0 becomes 1 and any other index becomes 0; a one-button box
            // always gives 0. For example, a native Cancel at index 1 becomes 0.
            inner->modalStateFinished (numButtons == 2 && buttonIndex == 0 ? 1 : 0);
        });
    }

    juce::AlertWindow::showAsync (options, callback);
}

#endif

} // namespace AsyncMessageBox
