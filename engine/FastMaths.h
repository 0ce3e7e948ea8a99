#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// Faster stand-ins for the C library's powf and tanhf on the per-sample path.
// They work in double internally and land within a float rounding or two of
// the exact result (the library calls are themselves within about one), while
// costing a fraction of the time. Their tables are built at compile time.
//
// LiteralMaths is the plain library form of the same operations; the engine can
// be run with either, which is how the tests bound the difference.

namespace fastmaths
{
    namespace detail
    {
        constexpr double ln2 = 0.693147180559945309417232121458;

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

        constexpr double c1 = detail::ln2, c2 = c1 * c1 / 2, c3 = c2 * c1 / 3, c4 = c3 * c1 / 4, c5 = c4 * c1 / 5;
        const double p = 1.0 + r * (c1 + r * (c2 + r * (c3 + r * (c4 + r * c5))));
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

    // exp2 of both lanes, each exactly as exp2 above (SSE2 has 64-bit integer lanes
    // for the exponent arithmetic; only the table look-up goes lane by lane).
    inline __m128d exp2Pair (__m128d x) noexcept
    {
        const __m128d shift = _mm_set1_pd (0x1.8p52 / 32.0);
        __m128d kd = _mm_add_pd (x, shift);
        const __m128i ki = _mm_castpd_si128 (kd);
        kd = _mm_sub_pd (kd, shift);
        const __m128d r = _mm_sub_pd (x, kd);

        constexpr double c1 = detail::ln2, c2 = c1 * c1 / 2, c3 = c2 * c1 / 3, c4 = c3 * c1 / 4, c5 = c4 * c1 / 5;
        __m128d p = _mm_add_pd (_mm_set1_pd (c4), _mm_mul_pd (r, _mm_set1_pd (c5)));
        p = _mm_add_pd (_mm_set1_pd (c3), _mm_mul_pd (r, p));
        p = _mm_add_pd (_mm_set1_pd (c2), _mm_mul_pd (r, p));
        p = _mm_add_pd (_mm_set1_pd (c1), _mm_mul_pd (r, p));
        p = _mm_add_pd (_mm_set1_pd (1.0), _mm_mul_pd (r, p));

        const auto low = (unsigned) _mm_cvtsi128_si32 (ki) & 31u;
        const auto high = (unsigned) _mm_cvtsi128_si32 (_mm_shuffle_epi32 (ki, 0xee)) & 31u;
        const __m128d table = _mm_loadh_pd (_mm_load_sd (&detail::exp2Table.value[low]), &detail::exp2Table.value[high]);
        const __m128i scaleBits = _mm_add_epi64 (_mm_castpd_si128 (table), _mm_slli_epi64 (_mm_srli_epi64 (ki, 5), 52));
        return _mm_mul_pd (_mm_castsi128_pd (scaleBits), p);
    }

    // tanh of the two low lanes, each exactly as tanh above; the high lanes are 0.
    inline __m128 tanhPair (__m128 x) noexcept
    {
        // min and max with the bound first are std::min and std::max lane by lane.
        __m128d clamped = _mm_max_pd (_mm_set1_pd (-10.0), _mm_cvtps_pd (x));
        clamped = _mm_min_pd (_mm_set1_pd (10.0), clamped);
        const __m128d e = exp2Pair (_mm_mul_pd (clamped, _mm_set1_pd (2.0 / detail::ln2)));
        const __m128d one = _mm_set1_pd (1.0);
        return _mm_cvtpd_ps (_mm_div_pd (_mm_sub_pd (e, one), _mm_add_pd (e, one)));
    }

    // x^y for one fixed y: 2^(e*y) by table times m^y by a polynomial around
    // the middle of one of 16 slices of the mantissa range.
    struct PowerTable
    {
        double exponentScale[134]; // float exponents -126 .. 7
        double slice[16][5];
    };

    constexpr PowerTable makePowerTable (double y)
    {
        PowerTable table {};
        // 2^(e * y) by repeated steps of 2^y from 2^0: cheap to evaluate at compile
        // time, and a few hundred roundings in double are far below float resolution.
        const double step = detail::exp (y * detail::ln2);
        table.exponentScale[126] = 1.0;
        for (int e = 1; e <= 7; ++e)
            table.exponentScale[e + 126] = table.exponentScale[e + 125] * step;
        for (int e = -1; e >= -126; --e)
            table.exponentScale[e + 126] = table.exponentScale[e + 127] / step;
        for (int s = 0; s < 16; ++s)
        {
            const double c = 1.0 + (s + 0.5) / 16.0;
            const double p = detail::exp (y * detail::logSeries (c));
            auto& k = table.slice[s];
            k[0] = p;
            k[1] = y * p / c;
            k[2] = y * (y - 1) / 2 * p / (c * c);
            k[3] = y * (y - 1) * (y - 2) / 6 * p / (c * c * c);
            k[4] = y * (y - 1) * (y - 2) * (y - 3) / 24 * p / (c * c * c * c);
        }
        return table;
    }

    // x >= 0 (below 256 for an exact answer); zero and a subnormal x give 0.
    inline float power (float x, const PowerTable& table) noexcept
    {
        const auto bits = detail::bitCast<std::uint32_t> (x);
        if (bits < 0x00800000u)
            return 0.0f;

        const int e = std::min ((int) (bits >> 23) - 127, 7);
        const int s = (int) (bits >> 19) & 15;
        // Offset from the slice's middle: the mantissa without its top four bits,
        // less half a slice (both exact in float).
        const float d = detail::bitCast<float> ((bits & 0x0007ffffu) | 0x3f800000u) - 1.03125f;
        const double* k = table.slice[s];
        const double dd = d, d2 = dd * dd;
        const double p = (k[0] + dd * k[1]) + d2 * ((k[2] + dd * k[3]) + d2 * k[4]);
        return (float) (p * table.exponentScale[e + 126]);
    }
}
