/*
 * Builds the tube window as a GlowWindow with one fixed look, whose level is the product of the
 * glow and flicker the panel writes.
 */
#include "editor/TubeWindow.h"

#include "editor/FrontPanelLayout.h"

namespace
{
    const GlowWindow::Look tubeLook {
        "tube_off.png", "tube_on.png",
        (float) FrontPanelLayout::tubeWindowMargin,
        juce::Colour (0xffff8a2a),
        { 0.5f, 0.42f }, 0.6f,
        { { { 0.0, 0.8f }, { 0.55, 0.4f }, { 0.8, 0.12f } } }, 3,
        { -0.1f, 0.0f, 1.2f, 1.0f },
        1.35f
    };
}

TubeWindow::TubeWindow() : GlowWindow (tubeLook)
{
    noteFirstPicture();
}
