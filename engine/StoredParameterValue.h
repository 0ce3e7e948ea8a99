#pragma once

#include <juce_data_structures/juce_data_structures.h>

// A parameter's "value" as stored in a preset state, read the framework's way
// (text to double, narrowed to float) but never unusable: text that is not a
// number reads as 0, "nan" included, and magnitudes beyond float are clamped.
float readStoredParameterValue (const juce::var& stored);

// Rewrites, in the direct children of a state, every "value" that
// readStoredParameterValue would change, so that the parameter tree's own
// reader (which narrows without these checks) sees the same numbers.
void makeStoredParameterValuesSafe (juce::ValueTree& state);
