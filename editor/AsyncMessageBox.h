#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Asynchronous message boxes with one result convention on every framework
// version: the first button of a two-button box returns 1, the second (and
// closing the box) 0; a one-button box returns 0. JUCE 8 builds these options
// and maps native results itself; JUCE 7 needs the same done by hand.
namespace AsyncMessageBox
{
    juce::MessageBoxOptions makeOkCancelOptions (juce::MessageBoxIconType icon,
                                                 const juce::String& title,
                                                 const juce::String& message,
                                                 const juce::String& firstButton,
                                                 const juce::String& secondButton,
                                                 juce::Component* associatedComponent);

    juce::MessageBoxOptions makeOkOptions (juce::MessageBoxIconType icon,
                                           const juce::String& title,
                                           const juce::String& message,
                                           juce::Component* associatedComponent);

    // Takes ownership of the callback, which may be null.
    void show (const juce::MessageBoxOptions& options, juce::ModalComponentManager::Callback* callback);
}
