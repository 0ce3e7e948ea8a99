#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artgen
{

enum class SerifWeight { regular, semiBold, bold };

// The classic serif of the engraving, loaded from the copy compiled into the
// generator, so no picture depends on the fonts of the machine that draws it.
// Throws std::runtime_error when the embedded face cannot be loaded.
juce::Font serifFont (float height, SerifWeight weight = SerifWeight::regular, float extraKerning = 0.0f);

// Lets the faces go before the framework shuts down.
void releaseSerifFaces();

} // namespace artgen
