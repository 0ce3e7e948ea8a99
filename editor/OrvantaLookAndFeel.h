#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The panel's look: every rotary knob is one still picture turned to its angle,
// with a soft drop shadow, a highlight on the large knobs and a dark overlay
// while dimmed. Popup menus drawn with it use the panel font and colours.
class OrvantaLookAndFeel : public juce::LookAndFeel_V4
{
public:
    OrvantaLookAndFeel();
    ~OrvantaLookAndFeel() override;

    juce::Font getPopupMenuFont() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider& slider) override;

private:
    juce::Image knobSmallImage;
    juce::Image knobLargeImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvantaLookAndFeel)
};
