/*
 * Unit tests of OpticalCell at a 192 kHz oversampled rate. They cover silent input, the lightOf
 * mapping from envelope to light, the gain a held level settles at, coefficient conversion and
 * type changes, sign symmetry, and how memory lengthens the slow release. preparedCell sets the
 * light exponent and a cellTypes row before prepare; prepare keeps the selected row.
 */
#include "engine/OpticalCell.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr double oversampledRate = 192000.0;

    OpticalCell preparedCell (int row, float exponent = 5.0f)
    {
        OpticalCell cell;
        cell.lightExponent = exponent;
        cell.setType (cellTypes[(size_t) row]);
        cell.prepare (oversampledRate);
        return cell;
    }
}

TEST (OpticalCell, ZerosGiveExactlyUnityGain)
{
    // Rows 0 to 3 of cellTypes are exercised.
    for (int row = 0; row < 4; ++row)
    {
        auto cell = preparedCell (row);
        for (int i = 0; i < 10000; ++i)
            ASSERT_EQ (cell.processSample (0.0f), 1.0f);
    }
}

TEST (OpticalCell, LightOfAnEnvelope)
{
    EXPECT_NEAR (OpticalCell::lightOf (2.0f, 5.0f), 20.869566f, 2e-5f);
    EXPECT_NEAR (OpticalCell::lightOf (2.0f, 10.0f), 56.678963f, 5e-5f);
    EXPECT_NEAR (OpticalCell::lightOf (1.0f, 5.0f), 60.0f / 61.0f, 1e-6f);
    // Envelopes of 50 and a million give the same light, so the envelope is capped at or below 50.
    EXPECT_EQ (OpticalCell::lightOf (50.0f, 5.0f), OpticalCell::lightOf (1.0e6f, 5.0f)); // capped envelope
    EXPECT_EQ (OpticalCell::lightOf (0.0f, 10.0f), 0.0f);
}

TEST (OpticalCell, HeldInputSettlesAtTheGainOfItsLight)
{
    // In float at this rate every smoother stops an ulp or a few short of its
    // target once a step is below the resolution; the slow ones stop furthest.
    // So the gain is what must land, not exact convergence of the states.
    for (int row = 0; row < 4; ++row)
    {
        for (float level : { 0.5f, 1.0f, 1.5f })
        {
            auto cell = preparedCell (row);
            float gain = 1.0f;
            // An alternating ±level square wave for 20 s, 3.84 million samples, presents a
            // constant magnitude to the envelope.
            for (int i = 0; i < (int) (oversampledRate * 20); ++i)
                gain = cell.processSample ((i & 1) ? level : -level);

            const auto& type = cellTypes[(size_t) row];
            const float light = OpticalCell::lightOf (level, 5.0f);
            // The settled gain should be 1 / (1 + sensitivity · light^gamma), computed in double.
            const double expected = 1.0 / (1.0 + type.sensitivity * std::pow ((double) light, type.gamma));
            EXPECT_NEAR (cell.envelope, level, 1e-5f * level);
            // Relative tolerance: 0.2% for levels above 1, 0.1% otherwise.
            EXPECT_NEAR (gain, expected, (level > 1.0f ? 2e-3 : 1e-3) * expected) << type.name << " at " << level;
        }
    }
}

TEST (OpticalCell, CoefficientsAndTypeChanges)
{
    // Times of 0.005 ms and 0.01 ms give the same coefficient, so very short times are clamped.
    EXPECT_EQ (msToCoefficient (0.005, 48000.0), msToCoefficient (0.01, 48000.0));
    // 10 ms at 48 kHz is 480 samples, giving exp(-1/480).
    EXPECT_DOUBLE_EQ (msToCoefficient (10.0, 48000.0), std::exp (-1.0 / 480.0));

    auto cell = preparedCell (1);
    for (int i = 0; i < 5000; ++i)
        cell.processSample (2.0f);
    // A copy holds the state to compare after the type changes.
    const auto before = cell;

    // Reselecting the same row keeps every light state and only resets the release update counter.
    cell.setType (cellTypes[1]); // same row: state kept, release refresh restarts
    EXPECT_EQ (cell.envelope, before.envelope);
    EXPECT_EQ (cell.panelLight, before.panelLight);
    EXPECT_EQ (cell.slowLight, before.slowLight);
    EXPECT_EQ (cell.memory, before.memory);
    EXPECT_EQ (cell.releaseUpdateCounter, 0);

    cell.setType (cellTypes[3]); // another row changes speeds, not the gain state
    EXPECT_EQ (cell.envelope, before.envelope);
    // Row 3's envelope attack is 0.1 ms at the oversampled rate.
    EXPECT_EQ (cell.envAttackCoeff, (float) msToCoefficient (0.1, oversampledRate));

    // Preparing again clears the lights and keeps the selected row.
    cell.prepare (96000.0);
    EXPECT_EQ (cell.type, &cellTypes[3]);
    EXPECT_EQ (cell.envelope, 0.0f);
    EXPECT_EQ (cell.memory, 0.0f);

    // A cell that never had setType called uses row 0.
    OpticalCell fresh;
    fresh.prepare (48000.0);
    EXPECT_EQ (fresh.type, &cellTypes[0]);
}

TEST (OpticalCell, SignDoesNotMatter)
{
    auto positive = preparedCell (0);
    auto negative = preparedCell (0);
    juce::Random random (7);
    for (int i = 0; i < 20000; ++i)
    {
        const float x = random.nextFloat() * 3.0f;
        // Each sample must give bit-identical gain for x and -x.
        ASSERT_EQ (positive.processSample (x), negative.processSample (-x));
    }
}

TEST (OpticalCell, FullMemoryStretchesTheSlowRelease)
{
    auto cell = preparedCell (1);
    // Full memory with the counter at 0 forces a release update on the next sample.
    cell.memory = 1.0f;
    cell.releaseUpdateCounter = 0;
    cell.processSample (0.0f);
    // Full memory stretches the 2500 ms slow release by 2.5 to 6250 ms, and the counter reloads to
    // 32.
    EXPECT_EQ (cell.slowReleaseCoeff, (float) msToCoefficient (2500.0 * 2.5, oversampledRate));
    EXPECT_EQ (cell.releaseUpdateCounter, 32);

    cell.memory = 0.0f;
    // The next 31 samples keep the stretched coefficient; the 32nd recomputes it with memory 0,
    // back to 2500 ms.
    for (int i = 0; i < 31; ++i)
        cell.processSample (0.0f);
    EXPECT_EQ (cell.slowReleaseCoeff, (float) msToCoefficient (6250.0, oversampledRate)); // not yet
    cell.processSample (0.0f);
    EXPECT_EQ (cell.slowReleaseCoeff, (float) msToCoefficient (2500.0, oversampledRate));
}
