#include "engine/AllpassSectionPass.h"
#include "engine/TwoChannelOversampler.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

namespace
{
    // Runs the framework's oversampler and ours side by side over chunks of
    // varied length, changing the oversampled signal between up and down as the
    // engine does, and requires every sample of both directions to match exactly.
    void expectSameAsFramework (int order, int numChannels, int maxChunk)
    {
        juce::ScopedNoDenormals noDenormals;
        juce::dsp::Oversampling<float> framework (2, (size_t) order, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
                                                  true, false);
        framework.initProcessing ((size_t) maxChunk);
        TwoChannelOversampler ours;
        ours.prepare (order, maxChunk);
        ASSERT_EQ ((size_t) ours.getFactor(), framework.getOversamplingFactor());

        juce::Random random (order * 10 + numChannels);
        std::vector<float> a[2], b[2];
        for (int chunk = 0; chunk < 60; ++chunk)
        {
            const int n = chunk % 7 == 3 ? 1 : 1 + random.nextInt (maxChunk);
            // Loud noise, then stretches of near silence that reach the state snapping.
            const float level = (chunk / 10) % 2 == 0 ? 0.8f : 1.0e-7f;
            for (int c = 0; c < 2; ++c)
            {
                a[c].resize ((size_t) n);
                for (auto& x : a[c])
                    x = level * (random.nextFloat() * 2.0f - 1.0f);
                b[c] = a[c];
            }

            float* frameworkChannels[] = { a[0].data(), a[1].data() };
            juce::dsp::AudioBlock<float> block (frameworkChannels, (size_t) numChannels, (size_t) n);
            auto up = framework.processSamplesUp (block);

            float* ourChannels[] = { b[0].data(), b[1].data() };
            float* pairs = ours.processUp (ourChannels, numChannels, n);

            const int m = n * ours.getFactor();
            for (int c = 0; c < numChannels; ++c)
                for (int i = 0; i < m; ++i)
                {
                    ASSERT_EQ (pairs[2 * i + c], up.getSample (c, i)) << "up, chunk " << chunk << " channel " << c << " sample " << i;
                    const float changed = std::tanh (3.0f * up.getSample (c, i)) * 0.5f;
                    up.setSample (c, i, changed);
                    pairs[2 * i + c] = changed;
                }

            framework.processSamplesDown (block);
            ours.processDown (ourChannels, numChannels, n);
            for (int c = 0; c < numChannels; ++c)
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ (b[(size_t) c][(size_t) i], a[(size_t) c][(size_t) i]) << "down, chunk " << chunk << " channel " << c;
        }
    }
}

TEST (TwoChannelOversampler, BitIdenticalToTheFrameworksOversampler)
{
    for (int order : { 2, 1 })
        for (int channels : { 2, 1 })
            for (int maxChunk : { 512, 37, 1 })
                expectSameAsFramework (order, channels, maxChunk);
}

TEST (TwoChannelOversampler, LatencyIsTheFrameworksForTheSameDesign)
{
    TwoChannelOversampler ours;
    EXPECT_EQ (ours.getLatencyInSamples(), 0.0);
    for (int order : { 2, 1, 2 })
    {
        juce::dsp::Oversampling<float> framework (2, (size_t) order, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
                                                  true, false);
        ours.prepare (order, 64);
        EXPECT_NEAR (ours.getLatencyInSamples(), framework.getLatencyInSamples(), 1.0e-5) << order;
        EXPECT_EQ (juce::roundToInt (ours.getLatencyInSamples()), order == 2 ? 4 : 3);
    }
}

TEST (TwoChannelOversampler, ResetClearsTheState)
{
    TwoChannelOversampler ours;
    ours.prepare (2, 64);
    std::vector<float> left (64, 0.5f), right (64, -0.5f);
    float* channels[] = { left.data(), right.data() };
    ours.processUp (channels, 2, 64);
    ours.processDown (channels, 2, 64);

    ours.reset();
    std::fill (left.begin(), left.end(), 0.0f);
    std::fill (right.begin(), right.end(), 0.0f);
    const float* pairs = ours.processUp (channels, 2, 64);
    for (int i = 0; i < 2 * 64 * 4; ++i)
        ASSERT_EQ (pairs[i], 0.0f);
    ours.processDown (channels, 2, 64);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ (left[(size_t) i] + right[(size_t) i], 0.0f);
}

// The processing is compiled for the table's section counts: the framework's
// design of every stage and direction must give exactly those.
TEST (TwoChannelOversampler, TheFrameworksDesignsHaveTheCompiledSectionCounts)
{
    for (int stage = 0; stage < 2; ++stage)
        for (int direction = 0; direction < 2; ++direction)
        {
            const auto& shape = halfBandDesigns[stage][direction];
            const auto design = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (
                shape.transitionWidth, shape.stopbandDb);
            EXPECT_EQ (design.directPath.size(), shape.directSections) << stage << ", " << direction;
            // The delayed path's first section is its pure delay.
            EXPECT_EQ (design.delayedPath.size() - 1, shape.delayedSections) << stage << ", " << direction;
        }
}

// A direct-only first section passes the delayed chain its own input, which
// downsampling puts in lanes 2-3 (upsampling puts the same pair in both halves),
// whatever the table's designs need today.
TEST (TwoChannelOversampler, ADirectOnlyFirstSectionPassesTheDelayedInputOn)
{
    const float direct[2] = { 0.3f, 0.7f }, delayed = 0.55f;
    const __m128 a[2] = { _mm_setr_ps (direct[0], direct[0], 0.0f, 0.0f),
                          _mm_setr_ps (direct[1], direct[1], delayed, delayed) };
    __m128 s[2] = { _mm_setzero_ps(), _mm_setzero_ps() };

    // Each chain of each channel on its own.
    float directState[2][2] {}, delayedState[2] {};
    juce::Random random (5);
    for (int i = 0; i < 32; ++i)
    {
        float in[4]; // [left even, right even, left odd, right odd]
        for (auto& x : in)
            x = random.nextFloat() * 2.0f - 1.0f;
        float out[4];
        _mm_storeu_ps (out, runAllpassSections<2, true> (a, s, _mm_loadu_ps (in)));

        for (int c = 0; c < 2; ++c)
        {
            float x = in[c];
            for (int k = 0; k < 2; ++k)
            {
                const float y = direct[k] * x + directState[c][k];
                directState[c][k] = x - direct[k] * y;
                x = y;
            }
            ASSERT_FLOAT_EQ (out[c], x) << "direct, sample " << i;

            const float y = delayed * in[2 + c] + delayedState[c];
            delayedState[c] = in[2 + c] - delayed * y;
            ASSERT_FLOAT_EQ (out[2 + c], y) << "delayed, sample " << i;
        }
    }
}
