#pragma once

// The output stage of LevelerEngine, in two forms. The engine's sample loop runs
// the two-lane form (namespace outputpair): both channels at once in SSE2, its
// steps a few samples apart. The one-channel form (driverStep, tubeStep,
// finishStep) is the reference: processOutputStage runs one sample of one
// channel through it in the plain order, and the tests require the engine to
// match that bit for bit.

#include "engine/LevelerEngine.h"

#include <emmintrin.h>

namespace outputstage
{
    // The driver tube sees its input at this scale; its output is scaled back.
    inline constexpr float driverDrive = 0.25f;
    // The low band's tanh saturation: tanh (drive * band) / drive.
    inline constexpr float lowBandDrive = 0.6f;
}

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
// driver and the output tube, so more gain drives the tube harder.

inline float driverStep (OutputStageChannel& ch, const OutputStageTubes& tubes, float x, float outputGainFactor) noexcept
{
    using outputstage::driverDrive;
    const float u = ch.driverMiller.process (x);
    const float t = lookup (tubes.driver, u * driverDrive) / driverDrive;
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
    using outputstage::lowBandDrive;
    const float z = Maths::tanh (lowBandDrive * lf) / lowBandDrive - lf + y;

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

// The same stage for both channels at once, as the engine's sample loop runs it:
// channel c in lane c of SSE2 registers (the high lanes are unused). Every lane
// performs the operations of the one-channel steps above in their order, so
// each channel's result is bit-identical to theirs; only the table look-ups go
// lane by lane. The steps are separate (the low band's tanh split from the
// rest of finishStep) so that the loop can run them a few samples apart (see
// LevelerEngine::levelSamples).
namespace outputpair
{
    inline __m128 pairOf (float left, float right) noexcept { return _mm_setr_ps (left, right, 0.0f, 0.0f); }
    inline __m128 both (float value) noexcept { return _mm_set1_ps (value); }

    // The stage's constants in all lanes, kept in memory (OutputStage.cpp): the
    // engine's sample loop has every register in use, and the compiler then takes
    // them as operands instead of rebuilding each from a scalar at every use.
    struct Constants
    {
        __m128 signBit, infinity, gridReach, intervals, gridSpan, lastPosition, driverDrive, driverGain, lowBandDrive;
    };
    extern const Constants constants;

    // One-pole low-pass per lane: v = (x - s) * G; y = v + s; s = y + v.
    struct OnePole
    {
        __m128 G, s;

        __m128 process (__m128 x) noexcept
        {
            const __m128 v = _mm_mul_ps (_mm_sub_ps (x, s), G);
            const __m128 y = _mm_add_ps (v, s);
            s = _mm_add_ps (y, v);
            return y;
        }
    };

    // The state-variable filter's low-pass output per lane.
    struct SvfLowPass
    {
        __m128 g, gk, h, s1, s2; // gk = g + k

        __m128 process (__m128 x) noexcept
        {
            const __m128 hp = _mm_mul_ps (_mm_sub_ps (_mm_sub_ps (x, _mm_mul_ps (gk, s1)), s2), h);
            const __m128 p = _mm_mul_ps (g, hp);
            const __m128 bp = _mm_add_ps (p, s1);
            s1 = _mm_add_ps (p, bp);
            const __m128 q = _mm_mul_ps (g, bp);
            const __m128 lp = _mm_add_ps (q, s2);
            s2 = _mm_add_ps (q, lp);
            return lp;
        }
    };

    // lookup() (TubeCurve.h) of both lanes.
    inline __m128 lookup (const TubeCurve& curve, __m128 x) noexcept
    {
        const auto& c = constants;
        const __m128 magnitude = _mm_andnot_ps (c.signBit, x);
        const __m128 finite = _mm_cmplt_ps (magnitude, c.infinity);
        __m128 pos = _mm_div_ps (_mm_mul_ps (_mm_add_ps (x, c.gridReach), c.intervals), c.gridSpan);
        // pos < 0 ? 0 : (pos < last ? pos : last), with a non-finite x sent to 0 (its result is masked below).
        pos = _mm_max_ps (_mm_setzero_ps(), _mm_min_ps (pos, c.lastPosition));
        pos = _mm_and_ps (pos, finite);

        const __m128i k = _mm_cvttps_epi32 (pos);
        const __m128 fraction = _mm_sub_ps (pos, _mm_cvtepi32_ps (k));
        const float* table = curve.table.data();
        const __m128 left = _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (table + _mm_cvtsi128_si32 (k))));
        const __m128 right = _mm_castsi128_ps (
            _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (table + _mm_cvtsi128_si32 (_mm_shuffle_epi32 (k, 0x55)))));
        const __m128 points = _mm_unpacklo_ps (left, right); // [t0 left, t0 right, t1 left, t1 right]
        const __m128 t0 = points, t1 = _mm_movehl_ps (points, points);
        return _mm_and_ps (_mm_add_ps (t0, _mm_mul_ps (fraction, _mm_sub_ps (t1, t0))), finite);
    }

    struct Stage
    {
        OnePole driverMiller, tubeMiller, lowSplit;
        SvfLowPass lowPass;
        __m128 dcInput, dcOutput;
    };

    struct Tubes
    {
        const TubeCurve& driver;
        const TubeCurve& tube;
        const TubeCurve* previousTube;
        __m128 tubeDrive, previousTubeDrive, dcBlockerCoeff;
    };

    inline __m128 driverStep (Stage& st, const Tubes& tubes, __m128 x, float outputGainFactor) noexcept
    {
        const __m128 u = st.driverMiller.process (x);
        // Dividing by driverDrive (1/4) is multiplying by its inverse, exactly.
        const __m128 t = _mm_mul_ps (lookup (tubes.driver, _mm_mul_ps (u, constants.driverDrive)), constants.driverGain);
        return _mm_mul_ps (t, both (outputGainFactor));
    }

    inline __m128 tubeStep (Stage& st, const Tubes& tubes, float crossfade, __m128 t) noexcept
    {
        const __m128 m = st.tubeMiller.process (t);
        __m128 y = _mm_div_ps (lookup (tubes.tube, _mm_mul_ps (m, tubes.tubeDrive)), tubes.tubeDrive);

        if (tubes.previousTube != nullptr && crossfade < 1.0f)
        {
            const __m128 yp = _mm_div_ps (lookup (*tubes.previousTube, _mm_mul_ps (m, tubes.previousTubeDrive)),
                                          tubes.previousTubeDrive);
            y = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (y, yp), both (crossfade)), yp);
        }
        return y;
    }

    // The low band's saturation in two steps, so that the sample loop can run
    // them an iteration apart: the band and its tanh...
    template <typename Maths>
    inline __m128 lowBandStep (Stage& st, __m128 y, __m128& lf) noexcept
    {
        lf = st.lowSplit.process (y);
        return Maths::tanhPair (_mm_mul_ps (constants.lowBandDrive, lf));
    }

    // ...then the band replaced by its saturated copy, the output low-pass and
    // the DC blocker.
    inline __m128 finishStep (Stage& st, const Tubes& tubes, __m128 y, __m128 lf, __m128 tanhOfBand) noexcept
    {
        const __m128 z = _mm_add_ps (_mm_sub_ps (_mm_div_ps (tanhOfBand, constants.lowBandDrive), lf), y);

        const __m128 w = st.lowPass.process (z);

        const __m128 out = _mm_add_ps (_mm_mul_ps (tubes.dcBlockerCoeff, st.dcOutput), _mm_sub_ps (w, st.dcInput));
        st.dcInput = w;
        st.dcOutput = out;
        return out;
    }
}

inline outputpair::Stage LevelerEngine::gatherOutputStagePair() const noexcept
{
    using namespace outputpair;
    auto onePole = [] (const OnePoleFilter (&f)[2]) { return OnePole { pairOf (f[0].G, f[1].G), pairOf (f[0].s, f[1].s) }; };
    const auto& lp = outputLowPass;
    return { onePole (driverMillerLowPass), onePole (tubeMillerLowPass), onePole (lowSplitLowPass),
             SvfLowPass { pairOf (lp[0].g, lp[1].g), pairOf (lp[0].g + lp[0].k, lp[1].g + lp[1].k), pairOf (lp[0].h, lp[1].h),
                          pairOf (lp[0].s1, lp[1].s1), pairOf (lp[0].s2, lp[1].s2) },
             pairOf (dcBlockerInput[0], dcBlockerInput[1]), pairOf (dcBlockerOutput[0], dcBlockerOutput[1]) };
}

inline void LevelerEngine::scatterOutputStagePair (const outputpair::Stage& st, int numChannels) noexcept
{
    alignas (16) float lanes[8][4];
    const __m128 states[] = { st.driverMiller.s, st.tubeMiller.s, st.lowSplit.s, st.lowPass.s1, st.lowPass.s2, st.dcInput, st.dcOutput };
    for (size_t i = 0; i < std::size (states); ++i)
        _mm_store_ps (lanes[i], states[i]);
    for (int c = 0; c < numChannels; ++c)
    {
        driverMillerLowPass[c].s = lanes[0][c];
        tubeMillerLowPass[c].s = lanes[1][c];
        lowSplitLowPass[c].s = lanes[2][c];
        outputLowPass[c].s1 = lanes[3][c];
        outputLowPass[c].s2 = lanes[4][c];
        dcBlockerInput[c] = lanes[5][c];
        dcBlockerOutput[c] = lanes[6][c];
    }
}

inline outputpair::Tubes LevelerEngine::outputStagePairTubes() const noexcept
{
    using outputpair::both;
    return { *driverCurve, *tubeCurve, previousTubeCurve, both (tubeDrive), both (previousTubeDrive), both (dcBlockerCoeff) };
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
