#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artgen
{

// Pebbled dark leather grain over the whole of `area` of an opaque picture.
void paintLeather (juce::Image& image, juce::Rectangle<int> area, juce::int64 seed);

// Lacquered walnut with its grain running down the board, over `area`.
void paintWalnut (juce::Image& image, juce::Rectangle<int> area, juce::int64 seed);

} // namespace artgen
