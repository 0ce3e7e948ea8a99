#include "engine/LevelRider.h"

#include <gtest/gtest.h>

namespace
{
    constexpr float windowSeconds = 64.0f / 176400.0f; // at 44.1 kHz, oversampled four times

    struct Rider
    {
        explicit Rider (float targetDb, float peakReduction = 40.0f)
        {
            params.targetDb = targetDb;
            params.peakReduction = peakReduction;
            engine.prepare (44100.0, 512, params);
        }

        void windows (int count, float gmin, float peak)
        {
            for (int i = 0; i < count * 64; ++i)
                engine.updateRider (gmin, peak);
        }

        EngineParams params;
        LevelerEngine engine;
    };
}

TEST (LevelRider, EngagesAtThePeakReductionLevelAndIgnoresItAfterwards)
{
    Rider rider (6.0f, 40.0f);
    EXPECT_TRUE (rider.engine.riderActive);
    EXPECT_EQ (rider.engine.riderThresholdDb, 7.0f);
    EXPECT_EQ (rider.engine.riderPeakDecay, (float) std::exp (-1.0 / (0.3 * 176400.0)));

    rider.params.peakReduction = 90.0f;
    rider.engine.setParameters (rider.params);
    EXPECT_EQ (rider.engine.riderThresholdDb, 7.0f);

    // Released: the detector goes back to the smoother, which takes the new target.
    rider.params.targetDb = 0.0f;
    rider.engine.setParameters (rider.params);
    EXPECT_FALSE (rider.engine.riderActive);
    EXPECT_EQ (rider.engine.thresholdDb.getTargetValue(), 90.0f * 0.6f - 17.0f);
}

TEST (LevelRider, WindowsOf64SamplesWithLimitedSlew)
{
    Rider rider (12.0f);
    auto& e = rider.engine;

    for (int i = 0; i < 63; ++i)
        e.updateRider (1.0f, 0.5f);
    EXPECT_EQ (e.windowCount, 63);
    EXPECT_EQ (e.riderThresholdDb, 7.0f);

    e.updateRider (1.0f, 0.5f);
    EXPECT_EQ (e.windowCount, 0);
    EXPECT_EQ (e.windowMinGain, 1.0f);
    // No reduction against a 12 dB target: the early slew of 6 dB/s limits the step.
    EXPECT_NEAR (e.riderThresholdDb - 7.0f, 6.0f * windowSeconds, 1e-6f);
    EXPECT_NEAR (6.0f * windowSeconds, 0.00218f, 1e-5f);
    EXPECT_EQ (e.riderTime, windowSeconds);
}

TEST (LevelRider, StaysWithinItsLimits)
{
    Rider up (12.0f);
    up.windows (200000, 1.0f, 0.5f);
    EXPECT_EQ (up.engine.riderThresholdDb, 60.0f);
    EXPECT_GT (up.engine.riderTime, 5.0f);

    Rider down (0.5f);
    down.windows (200000, 0.0005f, 0.5f); // a window gain below 0.001 counts as -60 dB
    EXPECT_EQ (down.engine.riderThresholdDb, -20.0f);
    EXPECT_NEAR (down.engine.riderAverageGrDb, 60.0f, 0.05f);
}

TEST (LevelRider, NoSignalNoAdaptationNoAgeing)
{
    Rider rider (6.0f);
    rider.windows (1000, 1.0f, 0.001f); // below the gate
    EXPECT_EQ (rider.engine.riderThresholdDb, 7.0f);
    EXPECT_EQ (rider.engine.riderTime, 0.0f);

    // A signal more than about 18 dB below the slow peak is gated too, until the
    // slow peak has fallen (1 dB per second).
    const int windowsPerSecond = 2756;
    rider.windows (10, 1.0f, 1.0f);
    rider.windows (windowsPerSecond, 1.0f, 0.05f); // the 300 ms peak falls below the gate
    const float level = rider.engine.riderThresholdDb;
    const float time = rider.engine.riderTime;
    rider.windows (3 * windowsPerSecond, 1.0f, 0.05f);
    EXPECT_EQ (rider.engine.riderThresholdDb, level);
    EXPECT_EQ (rider.engine.riderTime, time);
    rider.windows (8 * windowsPerSecond, 1.0f, 0.05f);
    EXPECT_GT (rider.engine.riderTime, time);
}

TEST (LevelRider, OffKeepsMeasuringButNeverMoves)
{
    Rider rider (0.0f);
    EXPECT_FALSE (rider.engine.riderActive);
    const float level = rider.engine.riderThresholdDb;
    rider.windows (100, 0.5f, 0.7f);
    EXPECT_EQ (rider.engine.riderThresholdDb, level);
    EXPECT_GT (rider.engine.riderPeak, 0.6f);
    EXPECT_EQ (rider.engine.riderSlowPeak, 0.7f);
    EXPECT_EQ (rider.engine.riderTime, 0.0f);
}

TEST (LevelRider, NewTargetKeepsLevelAndPhase)
{
    Rider rider (6.0f);
    rider.windows (5000, 0.5f, 0.5f);
    const float level = rider.engine.riderThresholdDb;
    const float time = rider.engine.riderTime;

    rider.params.targetDb = 3.0f;
    rider.engine.setParameters (rider.params);
    EXPECT_EQ (rider.engine.riderThresholdDb, level);
    EXPECT_EQ (rider.engine.riderTime, time);
    EXPECT_TRUE (rider.engine.riderActive);

    // A new prepare releases and engages afresh.
    rider.engine.prepare (44100.0, 512, rider.params);
    EXPECT_EQ (rider.engine.riderTime, 0.0f);
    EXPECT_EQ (rider.engine.riderThresholdDb, 7.0f);
}
