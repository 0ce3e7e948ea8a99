/*
 * Defines the output pair's shared constants, with each scalar repeated in all four lanes.
 */
#include "engine/OutputStage.h"

#include <limits>

namespace
{
    constexpr __m128 all (float value) { return __m128 { value, value, value, value }; }
}

// Aggregate initialisation, so the order must follow the fields of outputpair::Constants.
const outputpair::Constants outputpair::constants {
    all (-0.0f), all (std::numeric_limits<float>::infinity()), // magnitude and finiteness
    all (TubeCurve::gridReachVolts), all ((float) TubeCurve::intervals), // curve table position
    all (TubeCurve::gridSpanVolts), all (TubeCurve::lastPosition),
    all (outputstage::driverDrive), all (1.0f / outputstage::driverDrive),
    all (outputstage::lowBandDrive),
};
