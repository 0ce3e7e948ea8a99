#pragma once

#include "editor/GlowWindow.h"

// The window onto the optical cell: a cool green glow spreading into the margin
// round the picture, the dark cell, and over it the lit cell at the glow's opacity.
class CellWindow : public GlowWindow
{
public:
    CellWindow();

    // Written by the panel's timer, 0 to 1 in use.
    float glowLevel = 0.0f;

private:
    float getLevel() const override { return glowLevel; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CellWindow)
};
