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
    static constexpr int tableSize = 8193;   // -80 V .. +80 V around the bias
    static constexpr int biasIndex = 4096;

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

    float pos = (x + 80.0f) * 8192.0f / 160.0f;
    pos = pos < 0.0f ? 0.0f : (pos < 8191.999f ? pos : 8191.999f);
    const int k = (int) pos;
    const float* t = curve.table.data() + k;
    return t[0] + (pos - (float) k) * (t[1] - t[0]);
}

// One curve per row of tubeModels, built once per process on first use.
std::vector<TubeCurve> buildTubeCurves();

// Curve of a tubeModels row; the index is clamped to the table.
const TubeCurve* getTubeCurve (int index);
