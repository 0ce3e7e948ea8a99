#include "engine/TwoChannelOversampler.h"

#include <juce_dsp/juce_dsp.h>

#include <type_traits>

namespace
{
    using Allpasses = TwoChannelOversampler::Allpasses;

    // The first coefficient of each section of one chain, from the given section on.
    std::vector<float> chainCoefficients (const juce::ReferenceCountedArray<juce::dsp::IIR::Coefficients<float>>& chain,
                                          int first)
    {
        std::vector<float> alphas;
        for (int i = first; i < chain.size(); ++i)
            alphas.push_back (chain.getObjectPointer (i)->coefficients[0]);
        return alphas;
    }

    // One direction of 2x stage n, designed as the framework's oversampler
    // designs it at maximum quality; the delayed chain's first section is the
    // pure delay, which the polyphase structure carries out by itself.
    void designDirection (Allpasses& allpasses, float transitionWidth, float stopbandDb)
    {
        const auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (
            transitionWidth, stopbandDb);
        allpasses.design (chainCoefficients (structure.directPath, 0), chainCoefficients (structure.delayedPath, 1));
    }

    template <typename Body>
    void withSections (int sections, Body&& body) noexcept
    {
        switch (sections)
        {
            case 1: body (std::integral_constant<size_t, 1>()); break;
            case 2: body (std::integral_constant<size_t, 2>()); break;
            case 3: body (std::integral_constant<size_t, 3>()); break;
            case 4: body (std::integral_constant<size_t, 4>()); break;
            case 5: body (std::integral_constant<size_t, 5>()); break;
            case 6: body (std::integral_constant<size_t, 6>()); break;
            case 7: body (std::integral_constant<size_t, 7>()); break;
            case 8: body (std::integral_constant<size_t, 8>()); break;
            default: break;
        }
    }

    // One pass through the vector sections: y = a * x + s; s = x - a * y, as the
    // framework's allpass does it. A direct-only first section leaves the delayed
    // lanes as they came in.
    template <size_t sections>
    inline __m128 runSections (const __m128 (&a)[sections], __m128 (&s)[sections], __m128 x, bool directOnlyFirst) noexcept
    {
        for (size_t k = 0; k < sections; ++k)
        {
            const __m128 y = _mm_add_ps (_mm_mul_ps (a[k], x), s[k]);
            s[k] = _mm_sub_ps (x, _mm_mul_ps (a[k], y));
            x = (k == 0 && directOnlyFirst) ? _mm_movelh_ps (y, x) : y;
        }
        return x;
    }

    // n input pairs in, 2n output pairs out: the direct chain gives the even
    // samples, the delayed chain the odd ones.
    template <size_t sections>
    void upsample (Allpasses& ap, const float* in, float* out, int n) noexcept
    {
        __m128 a[sections], s[sections];
        for (size_t k = 0; k < sections; ++k)
        {
            a[k] = _mm_load_ps (ap.coefficients[k]);
            s[k] = _mm_load_ps (ap.state[k]);
        }
        const bool directOnlyFirst = ap.directOnlyFirst;

        for (int i = 0; i < n; ++i)
        {
            const __m128 x = _mm_castpd_ps (_mm_load1_pd (reinterpret_cast<const double*> (in + 2 * i)));
            _mm_storeu_ps (out + 4 * i, runSections<sections> (a, s, x, directOnlyFirst));
        }

        for (size_t k = 0; k < sections; ++k)
            _mm_store_ps (ap.state[k], s[k]);
    }

    // 2n input pairs in, n output pairs out: even samples through the direct
    // chain, odd ones through the delayed chain, whose output waits one sample.
    template <size_t sections>
    void downsample (Allpasses& ap, float* delay, const float* in, float* out, int n) noexcept
    {
        __m128 a[sections], s[sections];
        for (size_t k = 0; k < sections; ++k)
        {
            a[k] = _mm_load_ps (ap.coefficients[k]);
            s[k] = _mm_load_ps (ap.state[k]);
        }
        const bool directOnlyFirst = ap.directOnlyFirst;
        const __m128 half = _mm_set1_ps (0.5f);
        __m128 d = _mm_load_ps (delay);

        for (int i = 0; i < n; ++i)
        {
            const __m128 y = runSections<sections> (a, s, _mm_loadu_ps (in + 4 * i), directOnlyFirst);
            _mm_storel_pi (reinterpret_cast<__m64*> (out + 2 * i), _mm_mul_ps (_mm_add_ps (d, y), half));
            d = _mm_movehl_ps (d, y);
        }

        _mm_store_ps (delay, d);
        for (size_t k = 0; k < sections; ++k)
            _mm_store_ps (ap.state[k], s[k]);
    }
}

void TwoChannelOversampler::Allpasses::design (const std::vector<float>& direct, const std::vector<float>& delayed)
{
    jassert (direct.size() == delayed.size() || direct.size() == delayed.size() + 1);
    directOnlyFirst = direct.size() > delayed.size();
    sections = (int) direct.size();
    jassert (sections <= maxSections);

    for (int k = 0; k < sections; ++k)
    {
        const int d = k - (directOnlyFirst ? 1 : 0);
        const float delayedAlpha = d >= 0 ? delayed[(size_t) d] : 0.0f;
        const float lanes[4] = { direct[(size_t) k], direct[(size_t) k], delayedAlpha, delayedAlpha };
        std::copy (lanes, lanes + 4, coefficients[k]);
    }
}

void TwoChannelOversampler::Allpasses::snapStateToZero() noexcept
{
   #if JUCE_DSP_ENABLE_SNAP_TO_ZERO
    for (int k = 0; k < sections; ++k)
        for (auto& v : state[k])
            juce::dsp::util::snapToZero (v);
   #endif
}

void TwoChannelOversampler::prepare (int order, int maxSamples)
{
    numStages = order < 2 ? 1 : 2;
    factor = 1 << numStages;
    maxSamples = std::max (maxSamples, 1);

    for (int n = 0; n < numStages; ++n)
    {
        auto& stage = stages[n];
        const float scale = n == 0 ? 0.5f : 1.0f;
        designDirection (stage.up, 0.10f * scale, -90.0f + 10.0f * (float) n);
        designDirection (stage.down, 0.12f * scale, -75.0f + 10.0f * (float) n);
        stage.pairs.assign ((size_t) (2 * (maxSamples << (n + 1))), 0.0f);
    }

    hostPairs.assign ((size_t) (2 * maxSamples), 0.0f);
    reset();
}

void TwoChannelOversampler::reset() noexcept
{
    for (auto& stage : stages)
    {
        for (auto* allpasses : { &stage.up, &stage.down })
            for (auto& lanes : allpasses->state)
                std::fill (std::begin (lanes), std::end (lanes), 0.0f);
        std::fill (std::begin (stage.downDelay), std::end (stage.downDelay), 0.0f);
    }
}

float* TwoChannelOversampler::processUp (const float* const* channels, int numChannels, int n) noexcept
{
    const float* left = channels[0];
    const float* right = numChannels > 1 ? channels[1] : nullptr;
    float* pairs = hostPairs.data();
    for (int i = 0; i < n; ++i)
    {
        pairs[2 * i] = left[i];
        pairs[2 * i + 1] = right != nullptr ? right[i] : 0.0f;
    }

    const float* in = pairs;
    for (int s = 0; s < numStages; ++s, n *= 2)
    {
        auto& stage = stages[s];
        withSections (stage.up.sections, [&] (auto sections) { upsample<sections()> (stage.up, in, stage.pairs.data(), n); });
        stage.up.snapStateToZero();
        in = stage.pairs.data();
    }
    return stages[numStages - 1].pairs.data();
}

void TwoChannelOversampler::processDown (float* const* channels, int numChannels, int n) noexcept
{
    for (int s = numStages - 1; s >= 0; --s)
    {
        auto& stage = stages[s];
        float* out = s > 0 ? stages[s - 1].pairs.data() : hostPairs.data();
        const int outputs = n << s;
        withSections (stage.down.sections, [&] (auto sections)
                      { downsample<sections()> (stage.down, stage.downDelay, stage.pairs.data(), out, outputs); });
        stage.down.snapStateToZero();
    }

    const float* pairs = hostPairs.data();
    for (int c = 0; c < std::min (numChannels, 2); ++c)
        for (int i = 0; i < n; ++i)
            channels[c][i] = pairs[2 * i + c];
}
