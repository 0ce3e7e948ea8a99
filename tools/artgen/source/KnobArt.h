#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artgen
{

// The two knob pictures, seen from above with the pointer at twelve o'clock,
// transparent outside the knob. Their shading is the same all round, so they
// look right at every angle the look-and-feel turns them to.
juce::Image drawLargeKnob();  // knob_large.png, 320 x 320
juce::Image drawSmallKnob();  // knob_small.png, 256 x 256

} // namespace artgen
