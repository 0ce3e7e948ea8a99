#pragma once

// Per-sample output stage of LevelerEngine, inlined into its sample loop;
// processOutputStage runs one sample through all of it.

#include "engine/LevelerEngine.h"

// One channel's output-stage state, gathered from the engine's per-channel
// fields so that the sample loop keeps it in registers.
struct OutputStageChannel
{
    OnePoleFilter driverMiller, tubeMiller, lowSplit;
    SvfFilter lowPass;
    float dcInput, dcOutput;
};

struct OutputStageTubes
{
    const TubeCurve& driver;
    const TubeCurve& tube;
    const TubeCurve* previousTube;
    float tubeDrive, previousTubeDrive, dcBlockerCoeff;
};

// Driver tube, output gain, selected tube (crossfaded after a change), low-band
// saturation, output low-pass and DC blocker. The output gain sits between the
// driver and the output tube, so more gain drives the tube harder. The three
// steps are separate so that the engine's sample loop can run them a few
// samples apart (see LevelerEngine::levelSamples).

inline float driverStep (OutputStageChannel& ch, const OutputStageTubes& tubes, float x, float outputGainFactor) noexcept
{
    const float u = ch.driverMiller.process (x);
    const float t = lookup (tubes.driver, u * 0.25f) / 0.25f;
    return t * outputGainFactor;
}

inline float tubeStep (OutputStageChannel& ch, const OutputStageTubes& tubes, float crossfade, float t) noexcept
{
    const float m = ch.tubeMiller.process (t);
    float y = lookup (tubes.tube, m * tubes.tubeDrive) / tubes.tubeDrive;

    if (tubes.previousTube != nullptr && crossfade < 1.0f)
    {
        const float yp = lookup (*tubes.previousTube, m * tubes.previousTubeDrive) / tubes.previousTubeDrive;
        y = (y - yp) * crossfade + yp;
    }
    return y;
}

template <typename Maths>
inline float finishStep (OutputStageChannel& ch, const OutputStageTubes& tubes, float y) noexcept
{
    // The band below 90 Hz is replaced by a tanh-limited copy of itself.
    const float lf = ch.lowSplit.process (y);
    const float z = Maths::tanh (0.6f * lf) / 0.6f - lf + y;

    const float w = ch.lowPass.process (z).lp;

    const float out = tubes.dcBlockerCoeff * ch.dcOutput + (w - ch.dcInput);
    ch.dcInput = w;
    ch.dcOutput = out;
    return out;
}

template <typename Maths>
inline float outputStageSample (OutputStageChannel& ch, const OutputStageTubes& tubes, float crossfade,
                                float x, float outputGainFactor) noexcept
{
    return finishStep<Maths> (ch, tubes, tubeStep (ch, tubes, crossfade, driverStep (ch, tubes, x, outputGainFactor)));
}

inline OutputStageChannel LevelerEngine::gatherOutputStage (int c) const noexcept
{
    return { driverMillerLowPass[c], tubeMillerLowPass[c], lowSplitLowPass[c], outputLowPass[c],
             dcBlockerInput[c], dcBlockerOutput[c] };
}

inline void LevelerEngine::scatterOutputStage (int c, const OutputStageChannel& ch) noexcept
{
    driverMillerLowPass[c] = ch.driverMiller;
    tubeMillerLowPass[c] = ch.tubeMiller;
    lowSplitLowPass[c] = ch.lowSplit;
    outputLowPass[c] = ch.lowPass;
    dcBlockerInput[c] = ch.dcInput;
    dcBlockerOutput[c] = ch.dcOutput;
}

inline OutputStageTubes LevelerEngine::outputStageTubes() const noexcept
{
    return { *driverCurve, *tubeCurve, previousTubeCurve, tubeDrive, previousTubeDrive, dcBlockerCoeff };
}

template <typename Maths>
inline float LevelerEngine::processOutputStage (int c, float x, float outputGainFactor) noexcept
{
    auto ch = gatherOutputStage (c);
    const float out = outputStageSample<Maths> (ch, outputStageTubes(), crossfade, x, outputGainFactor);
    scatterOutputStage (c, ch);
    return out;
}
