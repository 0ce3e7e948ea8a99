/*
 * Drives a hosted instance at four sample rates, in mono and stereo, with program-like input,
 * random block sizes up to the prepared 4096, and parameters randomised now and then. It checks
 * that every output sample is finite and not denormal, and that the overall peak stays within
 * loose bounds.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    // Program-like input: noise and tones in bursts with silent gaps, within ±1.
    float programSample (juce::Random& random, juce::int64 n, double rate)
    {
        const double t = (double) n / rate;
        // Each 1.5-second period has sound for its first 1.1 seconds and silence for the last 0.4.
        // For example, t = 1.2 s gives fmod 1.2, which is above 1.1, so the sample is silent.
        const bool silent = std::fmod (t, 1.5) > 1.1;
        if (silent)
            return 0.0f;
        const float tone = 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 180.0 * t);
        // The 0.5 tone plus up to ±0.4 of noise peaks at 0.9 in magnitude.
        return juce::jlimit (-1.0f, 1.0f, tone + 0.4f * (random.nextFloat() * 2.0f - 1.0f));
    }

    void randomiseParameters (juce::AudioPluginInstance& plugin, juce::Random& random)
    {
        // A name that findParameter does not resolve is skipped instead of failing the test.
        for (const char* name : { "Peak Reduction", "Gain", "Limit", "Cell", "Output Tube", "Sidechain HPF",
                                  "Emphasis", "Mix", "Target", "Stereo" })
            if (auto* parameter = HostedPlugin::findParameter (plugin, name))
                parameter->setValueNotifyingHost (random.nextFloat());
    }
}

TEST (HostedEngineAudio, AnyRateLayoutAndBlockSizeGivesBoundedFiniteAudio)
{
    // A fixed seed makes the block sizes, the input noise and the parameter values repeat from run
    // to run.
    juce::Random random (20240613);
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (int channels : { 1, 2 })
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, " + juce::String (channels) + " channel(s)");
            auto plugin = HostedPlugin::create (rate, 4096);
            ASSERT_NE (plugin, nullptr);

            const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (set);
            layout.outputBuses.add (set);
            ASSERT_TRUE (plugin->setBusesLayout (layout));
            plugin->prepareToPlay (rate, 4096);
            // The expected latency is 4 samples below 70 kHz and 3 at or above it.
            EXPECT_EQ (HostedPlugin::waitForLatency (*plugin, rate < 70000.0 ? 4 : 3), rate < 70000.0 ? 4 : 3);

            juce::AudioBuffer<float> buffer (channels, 4096);
            juce::MidiBuffer midi;
            juce::int64 position = 0;
            float largest = 0.0f;
            // Each rate and layout gets three seconds of audio.
            while (position < (juce::int64) (3.0 * rate))
            {
                // About one block in eight randomises the parameters, so changes land at varied
                // points in the run.
                if (random.nextInt (8) == 0)
                    randomiseParameters (*plugin, random);

                const int blockSize = 1 + random.nextInt (4096);
                // The buffer keeps its allocation and its old content is not preserved, because
                // every sample is rewritten just below.
                buffer.setSize (channels, blockSize, false, false, true);
                for (int i = 0; i < blockSize; ++i)
                {
                    const float x = programSample (random, position + i, rate);
                    for (int c = 0; c < channels; ++c)
                        buffer.setSample (c, i, c == 0 ? x : -0.7f * x);
                }
                plugin->processBlock (buffer, midi);
                position += blockSize;

                for (int c = 0; c < channels; ++c)
                {
                    const float* samples = buffer.getReadPointer (c);
                    for (int i = 0; i < blockSize; ++i)
                    {
                        const float y = samples[i];
                        ASSERT_TRUE (std::isfinite (y)) << position;
                        // Any nonzero output smaller in magnitude than the smallest normal float
                        // counts as a denormal and fails.
                        ASSERT_TRUE (y == 0.0f || std::abs (y) >= std::numeric_limits<float>::min()) << "denormal";
                        largest = std::max (largest, std::abs (y));
                    }
                }
            }
            // Below 50 catches runaway gain, and above 0.01 shows that audio came through at all.
            EXPECT_LT (largest, 50.0f);
            EXPECT_GT (largest, 0.01f);
            plugin->releaseResources();
        }
    }
}
