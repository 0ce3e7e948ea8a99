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
