#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// Fast stand-ins for the C library's maths on the engine's per-sample path, each
// within a float rounding or two of the exact result (the library calls are
// themselves within about one) at a fraction of the cost. Their tables are
// built at compile time.
//
// In the sample loop (through FastMaths in EngineMaths.h) run gain, the cells'
// 1 / (1 + sensitivity * light^gamma) by table, and tanhPair, the low band's
// saturation of both channels at once. exp2 and tanh are the one-lane forms the
// pair forms match bit for bit in each lane; the tests hold them to that and to
// the library. The engine's reference is LiteralMaths in EngineMaths.h, the
// plain library calls: the engine run with it is bit-identical to the plain
// per-sample order, and with these stand-ins within -80 dBFS of it.

namespace fastmaths
{
    namespace detail
    {
        constexpr double ln2 = 0.693147180559945309417232121458;

        // exp2's polynomial: 2^r = 1 + c1 r + ... + c5 r^5.
        constexpr double exp2C1 = ln2, exp2C2 = exp2C1 * exp2C1 / 2, exp2C3 = exp2C2 * exp2C1 / 3,
                         exp2C4 = exp2C3 * exp2C1 / 4, exp2C5 = exp2C4 * exp2C1 / 5;

        constexpr double expSeries (double x) // |x| <= 0.75
        {
            double term = 1.0, sum = 1.0;
            for (int n = 1; n < 40; ++n)
            {
                term *= x / n;
                sum += term;
            }
            return sum;
        }

        constexpr double logSeries (double m) // m in [0.5, 2]
        {
            const double t = (m - 1.0) / (m + 1.0), t2 = t * t;
            double power = t, sum = 0.0;
            for (int n = 1; n < 80; n += 2)
            {
                sum += power / n;
                power *= t2;
            }
            return 2.0 * sum;
        }

        constexpr double exp (double x)
        {
            double scale = 1.0;
            const double half = expSeries (0.5);
            for (; x > 0.5; x -= 0.5) scale *= half;
            for (; x < -0.5; x += 0.5) scale /= half;
            return scale * expSeries (x);
        }

        template <typename To, typename From>
        To bitCast (From from) noexcept
        {
            static_assert (sizeof (To) == sizeof (From));
            To to;
            std::memcpy (&to, &from, sizeof (To));
            return to;
        }

        struct Exp2Table { double value[32]; };

        constexpr Exp2Table makeExp2Table()
        {
            Exp2Table table {};
            for (int j = 0; j < 32; ++j)
                table.value[j] = expSeries (j / 32.0 * ln2);
            return table;
        }

        inline constexpr Exp2Table exp2Table = makeExp2Table();
    }

    // 2^x for |x| below about 1000: table of 2^(j/32) and a short polynomial.
    inline double exp2 (double x) noexcept
    {
        constexpr double shift = 0x1.8p52 / 32.0; // rounds x * 32 to an integer in the low bits
        double kd = x + shift;
        const auto ki = detail::bitCast<std::uint64_t> (kd);
        kd -= shift;
        const double r = x - kd; // |r| <= 1/64

        using namespace detail;
        const double p = 1.0 + r * (exp2C1 + r * (exp2C2 + r * (exp2C3 + r * (exp2C4 + r * exp2C5))));
        const auto scaleBits = detail::bitCast<std::uint64_t> (detail::exp2Table.value[ki & 31]) + ((ki >> 5) << 52);
        return detail::bitCast<double> (scaleBits) * p;
    }

    // tanh, exactly 0 at 0.
    inline float tanh (float x) noexcept
    {
        const double clamped = std::min (std::max ((double) x, -10.0), 10.0);
        const double e = exp2 (clamped * (2.0 / detail::ln2));
        return (float) ((e - 1.0) / (e + 1.0));
    }

    namespace detail
    {
        // The pair forms' constants in both lanes, kept in memory (FastMaths.cpp):
        // in a loop with every register in use, the compiler then takes them as
        // operands instead of rebuilding each from a scalar at every use.
        struct PairConstants
        {
            __m128d shift, c1, c2, c3, c4, c5, one, lowest, highest, toExp2;
        };
        extern const PairConstants pairConstants;
    }

    // exp2 of both lanes, each exactly as exp2 above (SSE2 has 64-bit integer lanes
    // for the exponent arithmetic; only the table look-up goes lane by lane).
    inline __m128d exp2Pair (__m128d x) noexcept
    {
        const auto& k = detail::pairConstants;
        __m128d kd = _mm_add_pd (x, k.shift);
        const __m128i ki = _mm_castpd_si128 (kd);
        kd = _mm_sub_pd (kd, k.shift);
        const __m128d r = _mm_sub_pd (x, kd);

        __m128d p = _mm_add_pd (k.c4, _mm_mul_pd (r, k.c5));
        p = _mm_add_pd (k.c3, _mm_mul_pd (r, p));
        p = _mm_add_pd (k.c2, _mm_mul_pd (r, p));
        p = _mm_add_pd (k.c1, _mm_mul_pd (r, p));
        p = _mm_add_pd (k.one, _mm_mul_pd (r, p));

        const auto low = (unsigned) _mm_cvtsi128_si32 (ki) & 31u;
        const auto high = (unsigned) _mm_cvtsi128_si32 (_mm_shuffle_epi32 (ki, 0xee)) & 31u;
        const __m128d table = _mm_loadh_pd (_mm_load_sd (&detail::exp2Table.value[low]), &detail::exp2Table.value[high]);
        const __m128i scaleBits = _mm_add_epi64 (_mm_castpd_si128 (table), _mm_slli_epi64 (_mm_srli_epi64 (ki, 5), 52));
        return _mm_mul_pd (_mm_castsi128_pd (scaleBits), p);
    }

    // tanh of the two low lanes, each exactly as tanh above; the high lanes are 0.
    inline __m128 tanhPair (__m128 x) noexcept
    {
        const auto& k = detail::pairConstants;
        // min and max with the bound first are std::min and std::max lane by lane.
        __m128d clamped = _mm_max_pd (k.lowest, _mm_cvtps_pd (x));
        clamped = _mm_min_pd (k.highest, clamped);
        const __m128d e = exp2Pair (_mm_mul_pd (clamped, k.toExp2));
        return _mm_cvtpd_ps (_mm_div_pd (_mm_sub_pd (e, k.one), _mm_add_pd (e, k.one)));
    }

    // g(x) = 1 / (1 + sensitivity * x^gamma) for x >= 0, the gain of a cell whose
    // light is x: a cubic per slice of 1/32 octave from 2^-27 up to top (64),
    // fitted at four Chebyshev points. Below 2^-27 g rounds to 1 for every cell
    // type; above top the last cubic extrapolates, which the cells never ask
    // for: their light stays below lightCeiling (EngineMaths.h checks it).
    struct GainTable
    {
        static constexpr int slicesPerOctave = 32, lowestExponent = -27, octaves = 33;
        static constexpr int numSlices = slicesPerOctave * octaves;
        static constexpr double top = double (1ull << (lowestExponent + octaves));
        float cubic[numSlices][4]; // coefficients of 1, d, d^2, d^3; d = x - slice start
    };

    constexpr GainTable makeGainTable (double gamma, double sensitivity)
    {
        GainTable table {};
        // Chebyshev points of [0, 1]: (1 + cos ((2i + 1) pi / 8)) / 2.
        constexpr double cos1 = 0.92387953251128674, cos3 = 0.38268343236508977;
        constexpr double nodes[4] = { (1 + cos1) / 2, (1 + cos3) / 2, (1 - cos3) / 2, (1 - cos1) / 2 };

        for (int octave = 0; octave < GainTable::octaves; ++octave)
        {
            const int e = GainTable::lowestExponent + octave;
            const double scale = e >= 0 ? double (1ull << e) : 1.0 / double (1ull << -e);
            for (int slice = 0; slice < GainTable::slicesPerOctave; ++slice)
            {
                const double start = scale * (1.0 + slice / double (GainTable::slicesPerOctave));
                const double width = scale / GainTable::slicesPerOctave;
                double d[4] {}, f[4] {};
                for (int i = 0; i < 4; ++i)
                {
                    d[i] = width * nodes[i];
                    const double m = (start + d[i]) / scale; // in [1, 2)
                    const double power = detail::exp (gamma * (e * detail::ln2 + detail::logSeries (m)));
                    f[i] = 1.0 / (1.0 + sensitivity * power);
                }
                // Newton's divided differences, then the monomials in d.
                for (int level = 1; level < 4; ++level)
                    for (int i = 3; i >= level; --i)
                        f[i] = (f[i] - f[i - 1]) / (d[i] - d[i - level]);
                double c[4] = { f[3], 0, 0, 0 };
                for (int i = 2; i >= 0; --i)
                {
                    for (int k = 3; k > 0; --k)
                        c[k] = c[k - 1] - d[i] * c[k];
                    c[0] = f[i] - d[i] * c[0];
                }
                auto& out = table.cubic[octave * GainTable::slicesPerOctave + slice];
                for (int k = 0; k < 4; ++k)
                    out[k] = (float) c[k];
            }
        }
        return table;
    }

    // The fitted g at x, for x up to GainTable::top.
    inline float gain (float x, const GainTable& table) noexcept
    {
        constexpr std::uint32_t sliceShift = 23 - 5; // 32 slices: the top five mantissa bits
        constexpr std::uint32_t lowest = std::uint32_t (127 + GainTable::lowestExponent) << 23;
        const auto bits = detail::bitCast<std::uint32_t> (x);
        if (bits < lowest)
            return 1.0f;

        const auto index = std::min ((bits - lowest) >> sliceShift, std::uint32_t (GainTable::numSlices - 1));
        const float* c = table.cubic[index];
        const float d = x - detail::bitCast<float> (bits & ~((1u << sliceShift) - 1u)); // exact
        return (c[0] + d * c[1]) + (d * d) * (c[2] + d * c[3]);
    }
}
