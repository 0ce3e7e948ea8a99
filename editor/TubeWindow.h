#pragma once

#include "editor/GlowWindowPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The window onto the output tube: an orange glow that follows the output level
// and flickers a little, the cold tube, and over it the glowing tube.
class TubeWindow : public juce::Component
{
public:
    static constexpr float margin = 40.0f;

    TubeWindow();
    ~TubeWindow() override;

    void paint (juce::Graphics& g) override;

    // Repaints what changed in the window's picture since the last call (nothing
    // when glow and flicker have not moved far enough to change a pixel); the
    // panel's timer calls it after each write.
    void repaintIfChanged();

private:
    juce::Image tubeOffImage;
    juce::Image tubeOnImage;

public:
    // Written by the panel's timer: glow 0.25 to 1 in use, flicker a little below 1.
    float tubeGlow = 0.25f;
    float tubeFlicker = 1.0f;

    // The panel's timer draws the flicker from this generator.
    juce::Random random;

private:
    GlowWindowPicture picture() const;
    juce::Rectangle<float> innerArea() const;
    juce::Point<float> glowCentre() const;
    float glowRadius() const;
    juce::Rectangle<float> glowReach() const;

    GlowWindowPicture requestedPicture; // the picture of the last repaint request

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TubeWindow)
};
