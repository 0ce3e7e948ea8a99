/*
 * Maps a dB level to the VU needle's angle from the printed scale table, and continues past the
 * table's two ends linearly in dB.
 */
#include "editor/VuScale.h"

#include <cmath>

namespace
{
    float amplitudeOf (float db)
    {
        return std::pow (10.0f, db / 20.0f);
    }
}

float vuNeedleAngleDegrees (float db)
{
    const auto& first = vuScale.front();
    const auto& last = vuScale.back();

    if (db <= first.db)
        return (db - first.db) * 0.4302f + first.angleDegrees;

    if (db >= last.db)
        return (db - last.db) * 4.1089993f + last.angleDegrees;

    // Both ends are handled above, so this scan stops at the first point at or above db and never
    // runs past the last point.
    size_t i = 1;

    while (vuScale[i].db < db)
        ++i;

    const auto& lo = vuScale[i - 1];
    const auto& hi = vuScale[i];
    const float t = (amplitudeOf (db) - amplitudeOf (lo.db)) / (amplitudeOf (hi.db) - amplitudeOf (lo.db));
    return lo.angleDegrees + t * (hi.angleDegrees - lo.angleDegrees);
}
