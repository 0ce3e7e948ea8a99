#pragma once

#include "engine/FastMaths.h"

#include <emmintrin.h>

#include <cmath>

// The two forms of the per-sample maths: the plain library calls, and the fast
// stand-ins the engine runs with. Both take the same inputs in the same order.

struct LiteralMaths
{
    static float lightPower (float base, float exponent) noexcept { return std::pow (base, exponent); }

    static float gammaPower (float base, float gamma, const fastmaths::PowerTable*) noexcept
    {
        return std::pow (base, gamma);
    }

    static float tanh (float x) noexcept { return std::tanh (x); }

    // tanh of the two low lanes (the two channels of the output stage).
    static __m128 tanhPair (__m128 x) noexcept
    {
        alignas (16) float lanes[4];
        _mm_store_ps (lanes, x);
        return _mm_setr_ps (std::tanh (lanes[0]), std::tanh (lanes[1]), 0.0f, 0.0f);
    }
};

struct FastMaths
{
    // The light exponent is 5 (COMPRESS) or 10 (LIMIT): a few multiplications.
    static float lightPower (float base, float exponent) noexcept
    {
        if (exponent == 5.0f || exponent == 10.0f)
        {
            const float x2 = base * base;
            const float x5 = x2 * x2 * base;
            return exponent == 5.0f ? x5 : x5 * x5;
        }
        return std::pow (base, exponent);
    }

    static float gammaPower (float base, float gamma, const fastmaths::PowerTable* table) noexcept
    {
        return table != nullptr ? fastmaths::power (base, *table) : std::pow (base, gamma);
    }

    static float tanh (float x) noexcept { return fastmaths::tanh (x); }
    static __m128 tanhPair (__m128 x) noexcept { return fastmaths::tanhPair (x); }
};

using EngineMaths = FastMaths;
