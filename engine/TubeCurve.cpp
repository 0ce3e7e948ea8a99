/*
 * Builds per-tube transfer tables from the triode equations. plateVoltage bisects the load line
 * for a given grid voltage, and findBias bisects the grid voltage for the target plate voltage.
 * Each TubeCurve samples plate voltage across the grid span, subtracts it from the bias-point
 * plate voltage and divides by the small-signal gain. getTubeCurve builds every curve once, in a
 * function-local static, on its first call.
 */
#include "engine/TubeCurve.h"

#include <algorithm>

double plateCurrent (const TubeModel& m, double ep, double vg) noexcept
{
    if (ep <= 0.0)
        return 0.0;

    double z = m.kp * (1.0 / m.mu + vg / std::sqrt (m.kvb + ep * ep));
    // The not-greater test also sends NaN through the softplus. Above 30, log1p(exp(z)) equals z
    // to double precision, so z is kept and exp is never evaluated at large arguments.
    if (! (z > 30.0))
        z = std::log1p (std::exp (z));

    const double e1 = ep / m.kp * z;
    return e1 > 0.0 ? 2.0 * std::pow (e1, m.ex) / m.kg1 : 0.0;
}

double plateVoltage (const TubeModel& m, double vg) noexcept
{
    double lo = 0.0, hi = m.supplyVolts;
    // 60 halvings shrink the supply-wide interval far below useful precision. The sum mid + load *
    // current rises with mid, so the crossing stays bracketed throughout.
    for (int i = 0; i < 60; ++i)
    {
        const double mid = (lo + hi) / 2.0;
        if (mid + m.plateLoadOhms * plateCurrent (m, mid, vg) > m.supplyVolts)
            hi = mid;
        else
            lo = mid;
    }
    return (lo + hi) / 2.0;
}

double findBias (const TubeModel& m) noexcept
{
    double lo = -80.0, hi = 0.0;
    for (int i = 0; i < 60; ++i)
    {
        const double vg = (lo + hi) / 2.0;
        if (plateVoltage (m, vg) > 0.6 * m.supplyVolts)
            lo = vg;
        else
            hi = vg;
    }
    return (lo + hi) / 2.0;
}

TubeCurve::TubeCurve (const TubeModel& m)
{
    bias = findBias (m);
    const double e0 = plateVoltage (m, bias);
    const double eMinus = plateVoltage (m, bias - 0.005);
    const double ePlus = plateVoltage (m, bias + 0.005);
    // Plate voltage falls as the grid rises, so eMinus - ePlus is positive and gain is the stage's
    // gain magnitude, found by a central difference.
    const double gain = (eMinus - ePlus) / 0.01;

    table.resize ((size_t) tableSize);
    for (int i = 0; i < tableSize; ++i)
    {
        double v = (double) i * (double) gridSpanVolts * (1.0 / intervals) - (double) gridReachVolts + bias;
        if (v > 0.0)
            v = 0.7 * std::tanh (v / 0.7); // grid conduction
        table[(size_t) i] = (float) ((e0 - plateVoltage (m, v)) / gain);
    }

    // Miller-multiplied input capacitance driven from 47 kohm (2 pi * 47000).
    millerHz = 1.0 / (((gain + 1.0) * m.cgpPf + m.cgkPf) * 1e-12 * 295309.70943744056);
}

std::vector<TubeCurve> buildTubeCurves()
{
    std::vector<TubeCurve> curves;
    curves.reserve (tubeModels.size());
    for (const auto& model : tubeModels)
        curves.emplace_back (model);
    return curves;
}

const TubeCurve* getTubeCurve (int index)
{
    static const std::vector<TubeCurve> curves = buildTubeCurves();
    return &curves[(size_t) std::clamp (index, 0, (int) curves.size() - 1)];
}
