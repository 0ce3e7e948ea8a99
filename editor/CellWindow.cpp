/*
 * Gives GlowWindow the optical cell's look, and takes its level from glowLevel, which the panel
 * timer writes.
 */
#include "editor/CellWindow.h"

#include "editor/FrontPanelLayout.h"
#include "editor/PanelPalette.h"

namespace
{
    const GlowWindow::Look cellLook {
        "cell_off.png", "cell_glow.png",
        (float) FrontPanelLayout::cellWindowMargin,
        cellGlowColour,
        { 0.42f, 0.45f }, 0.55f,
        { { { 0.0, 0.45f }, { 0.5, 0.16f }, {} } }, 2,
        { 0.0f, 0.0f, 1.0f, 1.0f },
        1.0f
    };
}

CellWindow::CellWindow() : GlowWindow (cellLook)
{
    noteFirstPicture();
}
