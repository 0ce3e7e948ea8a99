#pragma once

#include "editor/GlowWindow.h"

// The window onto the output tube: an orange glow that follows the output level
// and flickers a little, the cold tube, and over it the glowing tube.
class TubeWindow : public GlowWindow
{
public:
    TubeWindow();

    // Written by the panel's timer: glow 0.25 to 1 in use, flicker a little below 1.
    float tubeGlow = 0.25f;
    float tubeFlicker = 1.0f;

    // The panel's timer draws the flicker from this generator.
    juce::Random random;

private:
    float getLevel() const override { return tubeGlow * tubeFlicker; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TubeWindow)
};
