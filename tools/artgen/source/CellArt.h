#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artgen
{

// The optical cell behind the panel's arched window, 428 x 510, transparent
// outside the arch: the electroluminescent panel on the left facing the
// photoresistor on the right, on their mounting block.
juce::Image drawCellOff();   // cell_off.png: the light panel dark
juce::Image drawCellGlow();  // cell_glow.png: the light panel lit cool green

} // namespace artgen
