/*
 * Checks the engine's fast approximations against double-precision references: scalar tanh, the
 * table-driven gain curve for each cell type, lightPower for two exponents, and the two-lane SSE
 * tanh. ulps measures accuracy by dividing the error by the float spacing at the correctly rounded
 * result. Inputs are swept by stepping raw float bit patterns, so each power-of-two range between
 * the ends gets samples.
 */
#include "engine/CellTypes.h"
#include "engine/EngineMaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
    // Distance in units of the last place of the correctly rounded float.
    double ulps (float value, double exact)
    {
        // Spacing is taken upward from the rounded value: for an exact 1.0 it is 2^-23, so an
        // answer one float away scores 1.0.
        const float rounded = (float) exact;
        const float next = std::nextafter (rounded, std::numeric_limits<float>::infinity());
        return std::abs ((double) value - exact) / ((double) next - (double) rounded);
    }

    float fromBits (std::uint32_t bits)
    {
        float f;
        // memcpy reinterprets the bits without breaking aliasing rules.
        std::memcpy (&f, &bits, sizeof f);
        return f;
    }
}

TEST (FastMaths, TanhIsWithinTwoRoundingsAndExactAtZero)
{
    EXPECT_EQ (fastmaths::tanh (0.0f), 0.0f);
    EXPECT_EQ (fastmaths::tanh (30.0f), 1.0f);
    EXPECT_EQ (fastmaths::tanh (-30.0f), -1.0f);

    double worst = 0.0;
    // Stepping by 101 patterns visits about every hundredth float, and each one is tried with both
    // signs.
    for (std::uint32_t bits = 0x33800000u; bits < 0x41300000u; bits += 101) // 6e-8 .. 11
        for (float x : { fromBits (bits), -fromBits (bits) })
            worst = std::max (worst, ulps (fastmaths::tanh (x), std::tanh ((double) x)));
    EXPECT_LE (worst, 2.0);
}

TEST (FastMaths, GainTableIsWithinTwoRoundingsForEveryCellType)
{
    for (const auto& row : cellTypes)
    {
        // Both factors pass through float first, so the double reference uses exactly the values
        // the table is built from.
        const double gamma = (float) row.gamma, sensitivity = (float) row.sensitivity;
        const auto table = fastmaths::makeGainTable (gamma, sensitivity);
        EXPECT_EQ (fastmaths::gain (0.0f, table), 1.0f);
        // A tiny positive input must still give exactly 1.
        EXPECT_EQ (fastmaths::gain (1.0e-30f, table), 1.0f);

        double worst = 0.0;
        for (std::uint32_t bits = 0x00800000u; bits <= 0x42700000u; bits += 97) // smallest normal .. 60
        {
            const float x = fromBits (bits);
            const double exact = 1.0 / (1.0 + sensitivity * std::pow ((double) x, gamma));
            worst = std::max (worst, ulps (fastmaths::gain (x, table), exact));
        }
        EXPECT_LE (worst, 2.0) << row.name;
    }
}

TEST (FastMaths, LightPowerOfTheTwoExponents)
{
    for (float x : { 0.0f, 1.0e-3f, 0.37f, 1.0f, 2.0f, 17.5f, 50.0f })
        for (float exponent : { 5.0f, 10.0f })
            EXPECT_LE (ulps (FastMaths::lightPower (x, exponent), std::pow ((double) x, (double) exponent)), 3.0)
                << x << "^" << exponent;
    // Any other exponent must match std::pow on floats bit for bit.
    EXPECT_EQ (FastMaths::lightPower (0.5f, 3.0f), std::pow (0.5f, 3.0f)); // other exponents: the library
}

TEST (FastMaths, TanhPairIsTanhInEachLane)
{
    for (std::uint32_t bits = 0x33800000u; bits < 0x41300000u; bits += 89) // 6e-8 .. 11
    {
        // The second lane takes a different, negative input, so swapped lanes would fail the
        // check.
        const float x = fromBits (bits), y = -fromBits (bits + 44);
        // _mm_store_ps needs 16-byte alignment; lanes 2 and 3 are fed zero and are not checked.
        alignas (16) float lanes[4];
        _mm_store_ps (lanes, fastmaths::tanhPair (_mm_setr_ps (x, y, 0.0f, 0.0f)));
        ASSERT_EQ (lanes[0], fastmaths::tanh (x)) << x;
        ASSERT_EQ (lanes[1], fastmaths::tanh (y)) << y;
    }
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, fastmaths::tanhPair (_mm_setr_ps (0.0f, 30.0f, 0.0f, 0.0f)));
    EXPECT_EQ (lanes[0], 0.0f);
    EXPECT_EQ (lanes[1], 1.0f);
}
