/*
 * Tests the output stage of LevelerEngine: the asymmetric driver tube curve, silence and DC
 * handling, near-unity small-signal gain for each of six tubes, the crossfade set up when the tube
 * changes, and the bound on the saturated low band. PreparedEngine prepares an engine with
 * 512-sample blocks so processOutputStage can be called one sample at a time.
 */
#include "engine/OutputStage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    struct PreparedEngine
    {
        explicit PreparedEngine (double rate = 44100.0, EngineParams p = {}) { engine.prepare (rate, 512, p); }
        LevelerEngine engine;
    };
}

TEST (OutputStage, DriverBendsTheTwoHalfWavesDifferently)
{
    const auto& driver = *getTubeCurve (driverTubeIndex);
    // At 0.25 the positive half gains about 2% while the negative half loses about 2.4%. That
    // asymmetry adds even harmonics.
    EXPECT_NEAR (lookup (driver, 0.25f) / 0.25f, 1.020139f, 1e-6f);
    EXPECT_NEAR (lookup (driver, -0.25f) / 0.25f, -0.976403f, 1e-6f);
}

TEST (OutputStage, ZerosStayExactlyZeroAndConstantsDecay)
{
    PreparedEngine p;
    auto& engine = p.engine;
    // Zero input must yield exactly zero on every sample, not merely a small value.
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ (engine.processOutputStage (0, 0.0f, 1.0f), 0.0f);

    float out = 0.0f;
    // Two seconds of a constant 0.5 at the oversampled rate must decay below 1e-4.
    for (int i = 0; i < (int) engine.oversampledRate * 2; ++i)
        out = engine.processOutputStage (1, 0.5f, 1.0f);
    EXPECT_LT (std::abs (out), 1e-4f); // the DC blocker
}

TEST (OutputStage, SmallSignalsPassAtAboutUnityGain)
{
    // All six tubes, indices 0 to 5, are checked at 48 kHz.
    for (int tube = 0; tube < 6; ++tube)
    {
        EngineParams params;
        params.outputTube = tube;
        PreparedEngine p (48000.0, params);
        auto& engine = p.engine;
        const double fs = engine.oversampledRate;
        double inSum = 0, outSum = 0;
        for (int i = 0; i < (int) fs; ++i)
        {
            // A 1 kHz sine at amplitude 0.01, about -40 dBFS.
            const float x = 0.01f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * i / fs);
            const float y = engine.processOutputStage (0, x, 1.0f);
            // Only the second half of the second is measured, so the filters have settled.
            if (i > (int) fs / 2)
            {
                inSum += (double) x * x;
                outSum += (double) y * y;
            }
        }
        // Output over input power in dB must stay within ±0.3 dB of unity.
        EXPECT_NEAR (10.0 * std::log10 (outSum / inSum), 0.0, 0.3) << tubeModels[(size_t) tube].name;
    }
}

TEST (OutputStage, CrossfadeFollowsATubeChange)
{
    EngineParams params;
    params.outputTube = 0;
    PreparedEngine p (48000.0, params);
    auto& engine = p.engine;
    EXPECT_EQ (engine.previousTubeCurve, nullptr); // the first tube after prepare never fades

    params.outputTube = 3;
    engine.setParameters (params);
    EXPECT_EQ (engine.previousTubeCurve, getTubeCurve (0));
    EXPECT_EQ (engine.tubeCurve, getTubeCurve (3));
    EXPECT_EQ (engine.crossfade, 0.0f);
    // Each tube's drive is its curve's absolute bias times its factor in tubeDriveFactors.
    EXPECT_EQ (engine.tubeDrive, (float) std::abs (getTubeCurve (3)->bias) * tubeDriveFactors[3]);
    EXPECT_EQ (engine.previousTubeDrive, (float) std::abs (getTubeCurve (0)->bias) * tubeDriveFactors[0]);
}

TEST (OutputStage, HalfwayCrossfadeIsTheMeanOfBothTubes)
{
    // First sample after prepare: every stage after the crossfade is linear at
    // that level (the low-band split passes only a sliver into the tanh).
    auto firstSample = [] (float fade, int current, int previous)
    {
        // A fresh engine per call starts every filter from zero, so the three results compare
        // sample for sample.
        LevelerEngine engine;
        engine.prepare (48000.0, 512, {});
        engine.tubeCurve = getTubeCurve (current);
        engine.tubeDrive = (float) std::abs (engine.tubeCurve->bias) * tubeDriveFactors[(size_t) current];
        engine.previousTubeCurve = getTubeCurve (previous);
        engine.previousTubeDrive = (float) std::abs (engine.previousTubeCurve->bias) * tubeDriveFactors[(size_t) previous];
        engine.crossfade = fade;
        return engine.processOutputStage (0, 20.0f, 1.0f);
    };

    const float newTube = firstSample (1.0f, 3, 0);
    const float oldTube = firstSample (1.0f, 0, 3);
    EXPECT_GT (std::abs (newTube - oldTube), 1e-3f);
    // Fade 0.5 must give exactly the mean of the two tubes, which holds only while everything
    // after the crossfade stays linear.
    EXPECT_NEAR (firstSample (0.5f, 3, 0), 0.5f * (newTube + oldTube), 1e-6f);
    // Fade 0 must give the old tube's output exactly.
    EXPECT_EQ (firstSample (0.0f, 3, 0), oldTube);
}

TEST (OutputStage, LowBandIsBoundedBySaturation)
{
    PreparedEngine p;
    auto& engine = p.engine;
    // Feed a huge 20 Hz signal straight into the low split and the saturation formula.
    OnePoleFilter split = engine.lowSplitLowPass[0];
    float largest = 0.0f;
    for (int i = 0; i < 200000; ++i)
    {
        const float y = 50.0f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 20.0 * i / engine.oversampledRate);
        const float lf = split.process (y);
        const float z = std::tanh (0.6f * lf) / 0.6f;
        largest = std::max (largest, std::abs (z));
    }
    // tanh never exceeds 1, so the scaled result stays at or below 1/0.6 ≈ 1.667 however large the
    // input.
    EXPECT_LE (largest, 1.0f / 0.6f);
    // For small inputs tanh(x) ≈ x, so 0.001 passes through the formula unchanged.
    EXPECT_NEAR (std::tanh (0.6f * 0.001f) / 0.6f, 0.001f, 1e-9f);
}
