/*
 * Checks the leveler's program-dependent behaviour through whole-engine runs: release after a
 * short or long loud tone, steady reduction against Peak Reduction, and how a target steers the
 * average reduction. Each helper prepares a fresh LevelerEngine, runs a generated signal through
 * process in 480-sample blocks and turns each block's minimum gain into positive dB of reduction.
 */
#include "EngineTestSignals.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace EngineTest;

namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 480; // 10 ms

    // Seconds after the tone stops until the reduction (in dB) has halved.
    double halfRecoverySeconds (double toneSeconds)
    {
        EngineParams p;
        p.cellType = 1; // "AGED"
        p.peakReduction = 70.0f;
        LevelerEngine engine;
        engine.prepare (rate, blockSize, p);

        // Tone length in samples: 0.3 s gives 14400 samples, exactly 30 blocks, and 3.0 s gives
        // 300 blocks.
        const int toneLength = (int) (toneSeconds * rate);
        auto signal = sine (rate, 1000.0, 0.5f, toneLength); // -6 dBFS
        // Ten seconds of zeros after the tone give the reduction room to recover.
        signal.resize ((size_t) (toneLength + 10.0 * rate), 0.0f);
        const auto run = process (engine, p, signal, {}, blockSize);

        // Index of the last block inside the tone: 14400 / 480 - 1 = 29 for the short tone.
        const size_t lastToneBlock = (size_t) toneLength / blockSize - 1;
        const float reductionDb = -gainDb (run.blockMinGain[lastToneBlock]);
        // Without real reduction at the tone's end, halving it would be meaningless.
        EXPECT_GT (reductionDb, 3.0f);
        // Elapsed time is counted in whole blocks, so the result has 10 ms resolution.
        for (size_t b = lastToneBlock + 1; b < run.blockMinGain.size(); ++b)
            if (-gainDb (run.blockMinGain[b]) <= 0.5f * reductionDb)
                return (double) (b - lastToneBlock) * blockSize / rate;
        // A huge value makes the EXPECT_NEAR checks fail if the reduction never halves.
        return 1.0e9;
    }

    float steadyReductionDb (float peakReduction)
    {
        EngineParams p;
        p.peakReduction = peakReduction;
        LevelerEngine engine;
        engine.prepare (rate, blockSize, p);
        const auto run = process (engine, p, pinkishNoise ((int) (2 * rate), -14.0f, 11), {}, blockSize);
        // Two seconds give 200 blocks; only the last 100 are averaged, which skips the attack
        // phase.
        const auto half = run.blockMinGain.begin() + (long) run.blockMinGain.size() / 2;
        double sum = 0;
        for (auto it = half; it != run.blockMinGain.end(); ++it)
            sum -= gainDb (*it);
        return (float) (sum / (double) (run.blockMinGain.end() - half));
    }
}

TEST (LevelingPhysics, LongerLoudProgramReleasesSlower)
{
    const double afterShort = halfRecoverySeconds (0.3);
    const double afterLong = halfRecoverySeconds (3.0);
    EXPECT_NEAR (afterShort, 1.3, 0.3);
    EXPECT_NEAR (afterLong, 3.5, 0.5);
    EXPECT_GT (afterLong, 2.0 * afterShort);
}

TEST (LevelingPhysics, ReductionGrowsWithPeakReduction)
{
    // Starting at -1 lets the zero setting pass with any reduction of at least zero.
    float previous = -1.0f;
    for (float amount = 0.0f; amount <= 100.0f; amount += 10.0f)
    {
        const float reduction = steadyReductionDb (amount);
        EXPECT_GT (reduction, previous) << "Peak Reduction " << amount;
        previous = reduction;
    }
    EXPECT_GT (previous, 10.0f);
}

TEST (LevelingPhysics, TargetSettlesTheAverageReduction)
{
    EngineParams p;
    p.targetDb = 6.0f;
    p.peakReduction = 10.0f; // far from where the rider will end up
    LevelerEngine engine;
    engine.prepare (rate, blockSize, p);
    const auto noise = pinkishNoise ((int) (20 * rate), -14.0f, 5);
    const auto run = process (engine, p, noise, noise, blockSize);

    // Average of the block-minimum reduction after the early phase.
    double sum = 0;
    int count = 0;
    // Skips the first 8 s, 800 of the 2000 blocks, before averaging.
    for (size_t b = (size_t) (8.0 * rate / blockSize); b < run.blockMinGain.size(); ++b, ++count)
        sum -= gainDb (run.blockMinGain[b]);
    EXPECT_NEAR (sum / count, 6.4, 0.6);
    EXPECT_GT (engine.riderTime, 5.0f);
}
