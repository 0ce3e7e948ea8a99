/*
 * Measures filter responses by driving each filter with a sine and comparing output power to input
 * power. It also checks how setCutoff limits the corner and which state it leaves alone.
 */
#include "engine/Filters.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // Steady-state gain in dB of a filter driven by a sine at hz.
    template <typename Step>
    double sineGainDb (double hz, double fs, Step&& step)
    {
        double inSum = 0, outSum = 0;
        // One second settles and one is measured; at an integer frequency the measured second
        // holds whole cycles, e.g. 2500 cycles of 76.8 samples at 192 kHz, so the power ratio is
        // unbiased.
        const int settle = (int) fs, measure = (int) fs;
        for (int i = 0; i < settle + measure; ++i)
        {
            const float x = (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / fs);
            const float y = step (x);
            if (i >= settle)
            {
                inSum += (double) x * x;
                outSum += (double) y * y;
            }
        }
        return 10.0 * std::log10 (outSum / inSum);
    }
}

TEST (Filters, CornersSitAtMinusThreeDecibels)
{
    constexpr double fs = 192000.0;

    OnePoleFilter onePole;
    onePole.setCutoff (2500.0, fs);
    // -3.0103 dB is 10·log10(0.5), half power.
    EXPECT_NEAR (sineGainDb (2500.0, fs, [&] (float x) { return onePole.process (x); }), -3.0103, 0.01);

    SvfFilter highPass;
    // A damping of √2 gives the Butterworth shape, whose high- and low-pass outputs are both at
    // half power at the corner.
    highPass.setCutoff (1000.0, fs, 1.4142135f);
    EXPECT_NEAR (sineGainDb (1000.0, fs, [&] (float x) { return highPass.process (x).hp; }), -3.0103, 0.01);

    SvfFilter lowPass;
    lowPass.setCutoff (1000.0, fs, 1.4142135f);
    EXPECT_NEAR (sineGainDb (1000.0, fs, [&] (float x) { return lowPass.process (x).lp; }), -3.0103, 0.01);
}

TEST (Filters, CornerHeldBelowNyquistAndStateKept)
{
    OnePoleFilter a, b;
    a.setCutoff (1.0e6, 48000.0);
    b.setCutoff (0.45 * 48000.0, 48000.0);
    // A 1 MHz request must land on the same coefficient as 0.45 × 48 kHz = 21.6 kHz.
    EXPECT_EQ (a.G, b.G);

    SvfFilter svf;
    svf.s1 = 0.25f;
    svf.s2 = -0.5f;
    svf.setCutoff (26000.0, 96000.0, 1.1111112f);
    EXPECT_EQ (svf.k, 1.1111112f);
    EXPECT_EQ (svf.h, 1.0f / ((svf.g + svf.k) * svf.g + 1.0f));
    // Retuning leaves both integrator states as they were.
    EXPECT_EQ (svf.s1, 0.25f);
    EXPECT_EQ (svf.s2, -0.5f);
}
