#pragma once

#include <juce_core/juce_core.h>

// Looks a file of assets/ up in the program's embedded data by its original file
// name ("vu.png", "Gelasio-Bold.ttf"). Returns nullptr and a size of 0 when the
// build carries no such file.
const char* findEmbeddedResource (const juce::String& fileName, int& sizeInBytes);
