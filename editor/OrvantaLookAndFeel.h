#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The panel's look: every rotary knob is one still picture turned to its angle,
// with a soft drop shadow, a highlight on the large knobs and a dark overlay
// while dimmed. Popup menus drawn with it use the panel font and colours, and
// menus and message boxes of the panel's controls keep the desktop's own size
// whatever the editor's zoom.
class OrvantaLookAndFeel : public juce::LookAndFeel_V4
{
public:
    OrvantaLookAndFeel();
    ~OrvantaLookAndFeel() override;

    juce::Font getPopupMenuFont() override;
    juce::Font getPopupMenuSectionHeaderFont();

    void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;

    bool shouldPopupMenuScaleWithTargetComponent (const juce::PopupMenu::Options& options) override;

    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider& slider) override;

private:
    juce::Image knobSmallImage;
    juce::Image knobLargeImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvantaLookAndFeel)
};
