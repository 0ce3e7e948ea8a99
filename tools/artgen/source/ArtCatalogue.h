#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace artgen
{

// The eleven pictures of the front panel with their file names and sizes.
struct Picture
{
    juce::String fileName;
    int width = 0, height = 0;
    juce::Image (*draw)() = nullptr;
};

const std::vector<Picture>& allPictures();

} // namespace artgen
