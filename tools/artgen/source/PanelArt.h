#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artgen
{

// panel_black.png: the leather front between walnut cheeks with its engraving,
// openings and knob recesses, 1942 x 809, opaque.
juce::Image drawPanel();

} // namespace artgen
