#pragma once

#include <juce_core/juce_core.h>

#include <array>

// Versions are compared by their first three dot-separated numbers, major
// first; anything after the third number, or after the digits of a part, is
// ignored ("0.9.1-rc" reads as 0.9.1, "v1.0" as 0.0.0).
std::array<int, 3> parseVersion (const juce::String& version);

// True when candidate is a later version than current. An empty candidate is
// never newer.
bool isNewerVersion (const juce::String& candidate, const juce::String& current);
