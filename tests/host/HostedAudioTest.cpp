/*
 * Checks a hosted instance from the host side: which input and output bus layouts it accepts, and
 * that after preparing at 48 kHz with 512-sample blocks it reports the expected latency and passes
 * a sine through as finite audio.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (HostedAudio, BusLayoutsAHostMayAskFor)
{
    auto plugin = HostedPlugin::create();
    ASSERT_NE (plugin, nullptr);

    using Set = juce::AudioChannelSet;
    struct Case { Set in, out; bool accepted; };
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        // Stereo in with mono out is the one pairing expected to be refused, while mono in to
        // stereo out is accepted.
        EXPECT_EQ (plugin->setBusesLayout (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (HostedAudio, PreparesReportsLatencyAndProducesFiniteAudio)
{
    auto plugin = HostedPlugin::create (48000.0, 512);
    ASSERT_NE (plugin, nullptr);

    plugin->prepareToPlay (48000.0, 512);
    EXPECT_EQ (HostedPlugin::waitForLatency (*plugin, 4), 4); // oversampled by four below 70 kHz

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    double inputEnergy = 0, outputEnergy = 0;
    for (int block = 0; block < 50; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (ch, i, 0.25f * std::sin (2.0f * juce::MathConstants<float>::pi * 440.0f * (float) (block * 512 + i) / 48000.0f));
        // Only channel 0's per-block RMS is summed over the 50 blocks, so the final check compares
        // averaged levels rather than peaks.
        inputEnergy += buffer.getRMSLevel (0, 0, 512);
        plugin->processBlock (buffer, midi);
        outputEnergy += buffer.getRMSLevel (0, 0, 512);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
    }
    EXPECT_GT (outputEnergy, 0.1 * inputEnergy); // audio comes through
    plugin->releaseResources();
}
