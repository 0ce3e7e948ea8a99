#pragma once

#include "ArtCatalogue.h"

namespace artgen
{

// PNG bytes of a picture as the generator writes them.
juce::MemoryBlock encodePng (const juce::Image& image);

// Draws each picture and writes it into the folder (created when missing).
bool writePictures (const std::vector<Picture>& pictures, const juce::File& folder);

// Draws each picture and compares it with the file of the same name in the
// folder: size, alpha channel and every decoded pixel. Reports each mismatch
// on stderr; true when all match.
bool checkPictures (const std::vector<Picture>& pictures, const juce::File& folder);

} // namespace artgen
