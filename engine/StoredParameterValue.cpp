/*
 * Turns stored parameter values into finite floats: NaN reads as 0, and magnitudes beyond float's
 * range are clamped to its largest value. This holds both when reading a single value and when
 * rewriting the direct children of a state.
 */
#include "engine/StoredParameterValue.h"

#include <cmath>
#include <limits>

namespace
{
    const juce::Identifier valueProperty ("value");

    bool isUsableAsFloat (double value)
    {
        // NaN also fails this test, since every comparison with NaN is false.
        return std::abs (value) <= (double) std::numeric_limits<float>::max();
    }

    float toUsableFloat (double value)
    {
        if (std::isnan (value))
            return 0.0f;
        constexpr auto largest = (double) std::numeric_limits<float>::max();
        return (float) juce::jlimit (-largest, largest, value);
    }
}

float readStoredParameterValue (const juce::var& stored)
{
    return toUsableFloat ((double) stored);
}

void makeStoredParameterValuesSafe (juce::ValueTree& state)
{
    for (auto child : state)
    {
        if (! child.hasProperty (valueProperty))
            continue;

        const auto value = (double) child.getProperty (valueProperty);
        if (! isUsableAsFloat (value))
            child.setProperty (valueProperty, (double) toUsableFloat (value), nullptr);
    }
}
