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
        const float rounded = (float) exact;
        const float next = std::nextafter (rounded, std::numeric_limits<float>::infinity());
        return std::abs ((double) value - exact) / ((double) next - (double) rounded);
    }

    float fromBits (std::uint32_t bits)
    {
        float f;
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
    for (std::uint32_t bits = 0x33800000u; bits < 0x41300000u; bits += 101) // 6e-8 .. 11
        for (float x : { fromBits (bits), -fromBits (bits) })
            worst = std::max (worst, ulps (fastmaths::tanh (x), std::tanh ((double) x)));
    EXPECT_LE (worst, 2.0);
}

TEST (FastMaths, PowerIsWithinARoundingForEveryCellGamma)
{
    for (double gamma : { 1.3, 0.95, 1.5 })
    {
        const auto table = fastmaths::makePowerTable (gamma);
        EXPECT_EQ (fastmaths::power (0.0f, table), 0.0f);

        double worst = 0.0;
        for (std::uint32_t bits = 0x00800000u; bits < 0x42800000u; bits += 97) // smallest normal .. 64
        {
            const float x = fromBits (bits);
            const double exact = std::pow ((double) x, gamma);
            if (exact > 1.0e-37)
                worst = std::max (worst, ulps (fastmaths::power (x, table), exact));
        }
        EXPECT_LE (worst, 1.0) << gamma;
    }
}

TEST (FastMaths, LightPowerOfTheTwoExponents)
{
    for (float x : { 0.0f, 1.0e-3f, 0.37f, 1.0f, 2.0f, 17.5f, 50.0f })
        for (float exponent : { 5.0f, 10.0f })
            EXPECT_LE (ulps (FastMaths::lightPower (x, exponent), std::pow ((double) x, (double) exponent)), 3.0)
                << x << "^" << exponent;
    EXPECT_EQ (FastMaths::lightPower (0.5f, 3.0f), std::pow (0.5f, 3.0f)); // other exponents: the library
}
