#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <functional>

// The host's "Bypass" keeps the reported latency: a bypassed track stays in
// time with the tracks the host compensates against it.
namespace
{
    using Set = juce::AudioChannelSet;

    struct Layout
    {
        const char* name;
        Set in, out;
    };

    const Layout layouts[] = { { "stereo", Set::stereo(), Set::stereo() },
                               { "mono", Set::mono(), Set::mono() },
                               { "mono to stereo", Set::mono(), Set::stereo() } };

    int expectedLatency (double rate) { return rate < 70000.0 ? 4 : 3; }

    std::unique_ptr<juce::AudioPluginInstance> createWithLayout (const Layout& layout)
    {
        auto plugin = HostedPlugin::create();
        if (plugin == nullptr)
            return nullptr;
        juce::AudioProcessor::BusesLayout buses;
        buses.inputBuses.add (layout.in);
        buses.outputBuses.add (layout.out);
        return plugin->setBusesLayout (buses) ? std::move (plugin) : nullptr;
    }

    // A host run: noise of its own on every buffer channel (also on a channel
    // that is output only, which must not leak), fed in blocks whose sizes
    // cycle through blockSizes, each block processed or bypassed as asked.
    struct HostRun
    {
        std::vector<std::vector<float>> input, output;
        int numInputs = 0, numOutputs = 0;

        HostRun (juce::AudioPluginInstance& plugin, int numSamples, const std::vector<int>& blockSizes,
             const std::function<bool (int block)>& bypassed)
            : numInputs (plugin.getTotalNumInputChannels()), numOutputs (plugin.getTotalNumOutputChannels())
        {
            const int numChannels = std::max (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
            juce::Random random (4711);
            input.assign ((size_t) numChannels, std::vector<float> ((size_t) numSamples));
            output = input;
            for (auto& channel : input)
                for (auto& sample : channel)
                    sample = random.nextFloat() * 2.0f - 1.0f;

            juce::MidiBuffer midi;
            for (int start = 0, block = 0; start < numSamples; ++block)
            {
                const int length = std::min (blockSizes[(size_t) block % blockSizes.size()], numSamples - start);
                juce::AudioBuffer<float> buffer (numChannels, length);
                for (int c = 0; c < numChannels; ++c)
                    buffer.copyFrom (c, 0, input[(size_t) c].data() + start, length);

                if (bypassed (block))
                    plugin.processBlockBypassed (buffer, midi);
                else
                    plugin.processBlock (buffer, midi);

                for (int c = 0; c < numChannels; ++c)
                    std::copy_n (buffer.getReadPointer (c), length, output[(size_t) c].data() + start);
                start += length;
            }
        }

        // The input that output channel c carries: a mono input feeds both outputs.
        const std::vector<float>& source (int c) const { return input[(size_t) std::min (c, numInputs - 1)]; }
    };

    // Counts the samples in [from, to) of every output channel that are not
    // exactly the input `delay` samples earlier (zero before the run began).
    int samplesOutOfTime (const HostRun& run, int delay, int from, int to)
    {
        int wrong = 0;
        for (int c = 0; c < run.numOutputs; ++c)
            for (int t = from; t < to; ++t)
                if (run.output[(size_t) c][(size_t) t] != (t >= delay ? run.source (c)[(size_t) (t - delay)] : 0.0f))
                    ++wrong;
        return wrong;
    }
}

TEST (HostedBypass, OutputIsTheInputDelayedByTheReportedLatency)
{
    for (const auto& layout : layouts)
    {
        auto plugin = createWithLayout (layout);
        ASSERT_NE (plugin, nullptr) << layout.name;

        for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
        {
            for (int maxBlock : { 1, 64, 441, 2048 })
            {
                SCOPED_TRACE (juce::String (layout.name) + ", " + juce::String (rate) + " Hz, blocks up to "
                              + juce::String (maxBlock));
                plugin->releaseResources();
                plugin->prepareToPlay (rate, maxBlock);
                const int latency = HostedPlugin::waitForLatency (*plugin, expectedLatency (rate));
                ASSERT_EQ (latency, expectedLatency (rate));

                // Full blocks, and blocks shorter than the delay; never more than prepared.
                const std::vector<int> blockSizes { maxBlock, 1, std::min (3, maxBlock), maxBlock / 2 + 1 };
                HostRun run (*plugin, 3 * maxBlock + 40, blockSizes, [] (int) { return true; });
                EXPECT_EQ (samplesOutOfTime (run, latency, 0, (int) run.output[0].size()), 0);
            }
        }
    }
}

// Switching in and out of bypass keeps the timeline: each bypassed stretch
// starts with the input from just before it, not with what an earlier
// bypassed stretch left behind.
TEST (HostedBypass, SwitchingKeepsTimeAndForgetsEarlierBypass)
{
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (layout.name);
        auto plugin = createWithLayout (layout);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (48000.0, 256);
        const int latency = HostedPlugin::waitForLatency (*plugin, 4);
        ASSERT_EQ (latency, 4);

        const char pattern[] = "PBBPPPBBPB"; // P processed, B bypassed, one block each
        const auto isBypassed = [&] (int block) { return pattern[block] == 'B'; };
        HostRun run (*plugin, 256 * 10, { 256 }, isBypassed);

        for (int block = 0; block < 10; ++block)
        {
            if (isBypassed (block))
            {
                EXPECT_EQ (samplesOutOfTime (run, latency, block * 256, (block + 1) * 256), 0) << "block " << block;
            }
        }
    }
}
