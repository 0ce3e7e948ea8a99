#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The window onto the optical cell: a cool green glow spreading into the margin
// round the picture, the dark cell, and over it the lit cell at the glow's opacity.
class CellWindow : public juce::Component
{
public:
    static constexpr float margin = 50.0f;

    CellWindow();
    ~CellWindow() override;

    void paint (juce::Graphics& g) override;

private:
    juce::Image cellOffImage;
    juce::Image cellGlowImage;

public:
    // Written by the panel's timer, 0 to 1 in use.
    float glowLevel = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CellWindow)
};
