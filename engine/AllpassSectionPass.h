#pragma once

#include <emmintrin.h>

#include <cstddef>

// One pass through a chain pair's vector sections, lanes [direct, direct,
// delayed, delayed]: y = a * x + s; s = x - a * y, as the framework's allpass
// does it. A direct-only first section (the direct chain has one section more)
// leaves the delayed lanes as they came in. Upsampling feeds both halves the
// same pair, downsampling feeds the delayed chain its own pair in lanes 2-3, so
// those are the lanes passed on.
template <size_t sections, bool directOnlyFirst>
inline __m128 runAllpassSections (const __m128 (&a)[sections], __m128 (&s)[sections], __m128 x) noexcept
{
    for (size_t k = 0; k < sections; ++k)
    {
        const __m128 y = _mm_add_ps (_mm_mul_ps (a[k], x), s[k]);
        s[k] = _mm_sub_ps (x, _mm_mul_ps (a[k], y));
        x = (directOnlyFirst && k == 0) ? _mm_shuffle_ps (y, x, _MM_SHUFFLE (3, 2, 1, 0)) : y;
    }
    return x;
}
