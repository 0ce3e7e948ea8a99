#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <limits>

// Tolerant float equality: absolute tolerance of the smallest normal float,
// relative tolerance of the float epsilon against the larger magnitude.
// JUCE 8's approximatelyEqual does exactly this by default; JUCE 7's version
// scales by max(a, b) without magnitudes and so mis-compares negative values.
inline bool floatsApproximatelyEqual (float a, float b) noexcept
{
   #if JUCE_MAJOR_VERSION >= 8
    return juce::approximatelyEqual (a, b);
   #else
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const float diff = std::abs (a - b);
    return diff <= std::numeric_limits<float>::min()
        || diff <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
   #endif
}
