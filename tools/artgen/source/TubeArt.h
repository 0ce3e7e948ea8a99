#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artgen
{

// The output tube behind the panel's arched window, 182 x 480, transparent
// outside the arch: a small-signal triode in its socket.
juce::Image drawTubeOff();  // tube_off.png: cold
juce::Image drawTubeOn();   // tube_on.png: heater and plate glowing orange

} // namespace artgen
