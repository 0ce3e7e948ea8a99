#pragma once

#include "engine/FastMaths.h"

#include <emmintrin.h>

#include <cmath>

// The two forms of the per-sample maths: the plain library calls, and the fast
// stand-ins the engine runs with. Both take the same inputs in the same order.

// The cells' light is bent toward this ceiling and never passes it (up to a
// rounding in the cells' followers). The fast cell gain's table ends above it.
inline constexpr float lightCeiling = 60.0f;
static_assert (lightCeiling < fastmaths::GainTable::top,
               "fastmaths::gain is fitted only up to GainTable::top; above it the last cubic extrapolates");

struct LiteralMaths
{
    static float lightPower (float base, float exponent) noexcept { return std::pow (base, exponent); }

    // The power bent toward lightCeiling.
    static float bentLight (float p) noexcept { return p / (p / lightCeiling + 1.0f); }

    // 1 / (1 + conductance), conductance = light^gamma * sensitivity.
    static float cellGain (float light, float gamma, float sensitivity, bool linear, const fastmaths::GainTable*) noexcept
    {
        const float conductance = (linear ? light : std::pow (light, gamma)) * sensitivity;
        return 1.0f / (1.0f + conductance);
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

    // The same with one division: it sits in the detector's feedback loop.
    static float bentLight (float p) noexcept { return p * lightCeiling / (p + lightCeiling); }

    // The gain straight from the light by table, without power or division, except
    // for a gamma of 1, where the plain form is as quick. The light stays below
    // lightCeiling, within the table.
    static float cellGain (float light, float gamma, float sensitivity, bool linear, const fastmaths::GainTable* table) noexcept
    {
        if (table != nullptr && ! linear)
            return fastmaths::gain (light, *table);
        return LiteralMaths::cellGain (light, gamma, sensitivity, linear, table);
    }

    static float tanh (float x) noexcept { return fastmaths::tanh (x); }
    static __m128 tanhPair (__m128 x) noexcept { return fastmaths::tanhPair (x); }
};

using EngineMaths = FastMaths;
