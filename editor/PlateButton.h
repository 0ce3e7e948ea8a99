#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An engraved plate with a gold rim that brightens under the mouse.
class PlateButton : public juce::Button
{
public:
    explicit PlateButton (const juce::String& buttonText);

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlateButton)
};
