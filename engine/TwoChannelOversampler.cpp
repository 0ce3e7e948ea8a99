#include "engine/TwoChannelOversampler.h"

#include "engine/AllpassSectionPass.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
    // The first coefficient of each section of one chain, from the given section on.
    std::vector<float> chainCoefficients (const juce::ReferenceCountedArray<juce::dsp::IIR::Coefficients<float>>& chain,
                                          int first)
    {
        std::vector<float> alphas;
        for (int i = first; i < chain.size(); ++i)
            alphas.push_back (chain.getObjectPointer (i)->coefficients[0]);
        return alphas;
    }

    // Near 0 Hz a section (a + z^-2) / (1 + a z^-2) delays by 2 (1 - a) / (1 + a)
    // samples, so a chain by the sum of its sections' delays.
    double chainDelay (const std::vector<float>& alphas)
    {
        double delay = 0.0;
        for (const float a : alphas)
            delay += 2.0 * (1.0 - (double) a) / (1.0 + (double) a);
        return delay;
    }

    // n input pairs in, 2n output pairs out: the direct chain gives the even
    // samples, the delayed chain the odd ones.
    template <typename Allpasses>
    void upsample (Allpasses& ap, const float* in, float* out, int n) noexcept
    {
        constexpr auto sections = Allpasses::sections;
        __m128 a[sections], s[sections];
        for (size_t k = 0; k < sections; ++k)
        {
            a[k] = _mm_load_ps (ap.coefficients[k]);
            s[k] = _mm_load_ps (ap.state[k]);
        }

        for (int i = 0; i < n; ++i)
        {
            // [left, right, left, right]; _mm_loadl_pi reads the pair as floats.
            const __m128 pair = _mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (in + 2 * i));
            const __m128 x = _mm_movelh_ps (pair, pair);
            _mm_storeu_ps (out + 4 * i, runAllpassSections<sections, Allpasses::directOnlyFirst> (a, s, x));
        }

        for (size_t k = 0; k < sections; ++k)
            _mm_store_ps (ap.state[k], s[k]);
    }

    // 2n input pairs in, n output pairs out: even samples through the direct
    // chain, odd ones through the delayed chain, whose output waits one sample.
    template <typename Allpasses>
    void downsample (Allpasses& ap, float* delay, const float* in, float* out, int n) noexcept
    {
        constexpr auto sections = Allpasses::sections;
        __m128 a[sections], s[sections];
        for (size_t k = 0; k < sections; ++k)
        {
            a[k] = _mm_load_ps (ap.coefficients[k]);
            s[k] = _mm_load_ps (ap.state[k]);
        }
        const __m128 half = _mm_set1_ps (0.5f);
        __m128 d = _mm_load_ps (delay);

        for (int i = 0; i < n; ++i)
        {
            const __m128 y = runAllpassSections<sections, Allpasses::directOnlyFirst> (a, s, _mm_loadu_ps (in + 4 * i));
            _mm_storel_pi (reinterpret_cast<__m64*> (out + 2 * i), _mm_mul_ps (_mm_add_ps (d, y), half));
            d = _mm_movehl_ps (d, y);
        }

        _mm_store_ps (delay, d);
        for (size_t k = 0; k < sections; ++k)
            _mm_store_ps (ap.state[k], s[k]);
    }
}

template <int stage, int direction>
double TwoChannelOversampler::Allpasses<stage, direction>::design()
{
    // The delayed chain's first section is the pure delay, which the polyphase
    // structure carries out by itself.
    const auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (
        shape.transitionWidth, shape.stopbandDb);
    auto direct = chainCoefficients (structure.directPath, 0);
    auto delayed = chainCoefficients (structure.delayedPath, 1);

    // The processing is compiled for the table's section counts, and a unit test
    // holds the framework's design to them. Should they ever differ, the filter
    // runs the sections it was compiled for (any the design lacks with a
    // coefficient of 0) and reports the latency of what runs; prepare, called
    // by the host, throws nothing.
    jassert (direct.size() == (size_t) shape.directSections && delayed.size() == (size_t) shape.delayedSections);
    direct.resize ((size_t) shape.directSections, 0.0f);
    delayed.resize ((size_t) shape.delayedSections, 0.0f);

    for (size_t k = 0; k < sections; ++k)
    {
        const bool directOnly = directOnlyFirst && k == 0;
        const float delayedAlpha = directOnly ? 0.0f : delayed[k - (directOnlyFirst ? 1 : 0)];
        const float lanes[4] = { direct[k], direct[k], delayedAlpha, delayedAlpha };
        std::copy (lanes, lanes + 4, coefficients[k]);
    }

    // The filter is (direct (z^2) + z^-1 delayed (z^2)) / 2. Near 0 Hz both
    // paths pass at unit gain, so it delays by the mean of the two paths' delays,
    // the delayed path's one sample included.
    return (chainDelay (direct) + 1.0 + chainDelay (delayed)) / 2.0;
}

template <int stage, int direction>
void TwoChannelOversampler::Allpasses<stage, direction>::clear() noexcept
{
    for (auto& lanes : state)
        std::fill (std::begin (lanes), std::end (lanes), 0.0f);
}

template <int stage, int direction>
void TwoChannelOversampler::Allpasses<stage, direction>::snapStateToZero() noexcept
{
   #if JUCE_DSP_ENABLE_SNAP_TO_ZERO
    for (auto& lanes : state)
        for (auto& v : lanes)
            juce::dsp::util::snapToZero (v);
   #endif
}

template <int index>
double TwoChannelOversampler::Stage<index>::prepare (int maxSamples)
{
    const double delay = up.design() + down.design();
    pairs.assign ((size_t) (2 * (maxSamples << (index + 1))), 0.0f);
    return delay;
}

template <int index>
void TwoChannelOversampler::Stage<index>::reset() noexcept
{
    up.clear();
    down.clear();
    std::fill (std::begin (downDelay), std::end (downDelay), 0.0f);
}

void TwoChannelOversampler::prepare (int order, int maxSamples)
{
    const int stages = order < 2 ? 1 : 2;
    maxSamples = std::max (maxSamples, 1);

    // Each stage's delay is in samples of its oversampled rate: 2 per host
    // sample for the first stage, 4 for the second.
    double delay = first.prepare (maxSamples) / 2.0;
    if (stages > 1)
        delay += second.prepare (maxSamples) / 4.0;
    hostPairs.assign ((size_t) (2 * maxSamples), 0.0f);

    // The factor changes only once the buffers it needs are in place.
    numStages = stages;
    factor = 1 << stages;
    latency = delay;
    reset();
}

void TwoChannelOversampler::reset() noexcept
{
    first.reset();
    second.reset();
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

    upsample (first.up, pairs, first.pairs.data(), n);
    first.up.snapStateToZero();
    if (numStages < 2)
        return first.pairs.data();

    upsample (second.up, first.pairs.data(), second.pairs.data(), 2 * n);
    second.up.snapStateToZero();
    return second.pairs.data();
}

void TwoChannelOversampler::processDown (float* const* channels, int numChannels, int n) noexcept
{
    if (numStages > 1)
    {
        downsample (second.down, second.downDelay, second.pairs.data(), first.pairs.data(), 2 * n);
        second.down.snapStateToZero();
    }
    downsample (first.down, first.downDelay, first.pairs.data(), hostPairs.data(), n);
    first.down.snapStateToZero();

    const float* pairs = hostPairs.data();
    for (int c = 0; c < std::min (numChannels, 2); ++c)
        for (int i = 0; i < n; ++i)
            channels[c][i] = pairs[2 * i + c];
}
