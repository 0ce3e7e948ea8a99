/*
 * Lists every picture the generator produces, with its file name, the exact pixel size it must
 * have and the function that draws it. The list is built on the first call, and every later call
 * returns the same vector. writePictures and checkPictures both take their list from here.
 */
#include "ArtCatalogue.h"

#include "CellArt.h"
#include "KnobArt.h"
#include "PanelArt.h"
#include "ToggleArt.h"
#include "TubeArt.h"
#include "VuArt.h"

namespace artgen
{

const std::vector<Picture>& allPictures()
{
    static const std::vector<Picture> pictures {
        { "panel_black.png", 1942, 809, drawPanel },
        { "knob_large.png",  320,  320, drawLargeKnob },
        { "knob_small.png",  256,  256, drawSmallKnob },
        { "cell_off.png",    428,  510, drawCellOff },
        { "cell_glow.png",   428,  510, drawCellGlow },
        { "tube_off.png",    182,  480, drawTubeOff },
        { "tube_on.png",     182,  480, drawTubeOn },
        { "vu.png",          1100, 550, drawVuFace },
        { "vu_cover.png",    1100, 550, drawVuCover },
        { "toggle_up.png",   190,  190, drawToggleUp },
        { "toggle_down.png", 190,  190, drawToggleDown },
    };
    return pictures;
}

} // namespace artgen
