#pragma once

#include "engine/TubeModels.h"

#include <cmath>
#include <vector>

// Triode stage on a resistive plate load, solved with Koren's equations.
double plateCurrent (const TubeModel& model, double plateVolts, double gridVolts) noexcept;

// Plate voltage where the load line meets the plate current (bisection).
double plateVoltage (const TubeModel& model, double gridVolts) noexcept;

// Grid voltage that puts the plate at 0.6 of the supply.
double findBias (const TubeModel& model) noexcept;

// Static transfer curve of one stage, normalised to a slope of about 1 at the
// bias point and inverted so that a rising grid gives a rising output.
struct TubeCurve
{
    // The table holds the curve at intervals + 1 evenly spaced grid offsets from
    // -gridReachVolts to +gridReachVolts around the bias. lookup and its
    // two-lane form in OutputStage.h read it through these.
    static constexpr float gridReachVolts = 80.0f;
    static constexpr float gridSpanVolts = 2.0f * gridReachVolts;
    static constexpr int intervals = 8192;
    static constexpr int tableSize = intervals + 1;
    static constexpr int biasIndex = intervals / 2;
    // The largest table position lookup interpolates at: just below the last
    // interval's end, so that the entry after it is in the table.
    static constexpr float lastPosition = 8191.999f;
    static_assert (lastPosition < (float) intervals && lastPosition > (float) intervals - 1.0f);

    explicit TubeCurve (const TubeModel& model);

    std::vector<float> table;
    double bias = 0.0;      // V
    double millerHz = 0.0;  // corner of the Miller input pole
};

// Curve output for a grid offset x (V) from the bias; 0 for a non-finite x.
inline float lookup (const TubeCurve& curve, float x) noexcept
{
    if (! std::isfinite (x))
        return 0.0f;

    using C = TubeCurve;
    float pos = (x + C::gridReachVolts) * (float) C::intervals / C::gridSpanVolts;
    pos = pos < 0.0f ? 0.0f : (pos < C::lastPosition ? pos : C::lastPosition);
    const int k = (int) pos;
    const float* t = curve.table.data() + k;
    return t[0] + (pos - (float) k) * (t[1] - t[0]);
}

// One curve per row of tubeModels, built once per process on first use.
std::vector<TubeCurve> buildTubeCurves();

// Curve of a tubeModels row; the index is clamped to the table.
const TubeCurve* getTubeCurve (int index);
