#pragma once

#include "editor/GlowWindowPicture.h"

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

    // Repaints what changed in the window's picture since the last call (nothing
    // when glowLevel has not moved far enough to change a pixel); the panel's
    // timer calls it after each write.
    void repaintIfChanged();

private:
    juce::Image cellOffImage;
    juce::Image cellGlowImage;

public:
    // Written by the panel's timer, 0 to 1 in use.
    float glowLevel = 0.0f;

private:
    GlowWindowPicture picture() const;
    juce::Rectangle<float> innerArea() const;
    juce::Point<float> glowCentre() const;
    float glowRadius() const;

    GlowWindowPicture requestedPicture; // the picture of the last repaint request

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CellWindow)
};
