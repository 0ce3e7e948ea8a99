#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artgen
{

// Composites the pictures of `assetsFolder` into one view of the finished
// front panel, each picture drawn where and how the panel draws it, with the
// panel set to its "Lead Vocal" factory preset and some signal on the meters.
// Writes a PNG of the panel's full design size.
bool writePreview (const juce::File& assetsFolder, const juce::File& outputFile);

} // namespace artgen
