#include "engine/OutputStage.h"

#include <limits>

namespace
{
    constexpr __m128 all (float value) { return __m128 { value, value, value, value }; }
}

const outputpair::Constants outputpair::constants {
    all (-0.0f), all (std::numeric_limits<float>::infinity()), // magnitude and finiteness
    all (80.0f), all (8192.0f), all (160.0f), all (8191.999f), // curve table position
    all (0.25f), all (4.0f),                                   // driver drive and its inverse
    all (0.6f),                                                // low-band saturation
};
