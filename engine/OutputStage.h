#pragma once

// Per-sample output stage of LevelerEngine, inlined into its sample loop.

#include "engine/LevelerEngine.h"

// Driver tube, output gain, selected tube (crossfaded after a change), low-band
// saturation, output low-pass and DC blocker. The output gain sits between the
// driver and the output tube, so more gain drives the tube harder.
inline float LevelerEngine::processOutputStage (int c, float x, float outputGainFactor) noexcept
{
    const float u = driverMillerLowPass[c].process (x);
    float t = lookup (*driverCurve, u * 0.25f) / 0.25f;
    t = t * outputGainFactor;

    const float m = tubeMillerLowPass[c].process (t);
    float y = lookup (*tubeCurve, m * tubeDrive) / tubeDrive;

    if (previousTubeCurve != nullptr && crossfade < 1.0f)
    {
        const float yp = lookup (*previousTubeCurve, m * previousTubeDrive) / previousTubeDrive;
        y = (y - yp) * crossfade + yp;
    }

    // The band below 90 Hz is replaced by a tanh-limited copy of itself.
    const float lf = lowSplitLowPass[c].process (y);
    const float z = std::tanh (0.6f * lf) / 0.6f - lf + y;

    const float w = outputLowPass[c].process (z).lp;

    const float out = dcBlockerCoeff * dcBlockerOutput[c] + (w - dcBlockerInput[c]);
    dcBlockerInput[c] = w;
    dcBlockerOutput[c] = out;
    return out;
}
