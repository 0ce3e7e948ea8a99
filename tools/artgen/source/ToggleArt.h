#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artgen
{

// The COMPRESS / LIMIT lever: a chrome bat-handle toggle in its hex nut, seen
// from the front, 190 x 190 on transparency. The panel shows the pictures a
// quarter turn anticlockwise, so their lighting comes from the picture's top
// right, which is the panel's top left.
juce::Image drawToggleUp();    // toggle_up.png
juce::Image drawToggleDown();  // toggle_down.png

} // namespace artgen
