#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loads the built Orvanta.vst3 the way a DAW does: scan the bundle with the
// framework's VST3 format, then instantiate from the description it reports.
struct HostedPlugin
{
    static juce::String bundlePath() { return ORVANTA_VST3_BUNDLE; }

    static juce::PluginDescription describe()
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, bundlePath());
        if (found.size() != 1)
            return {};
        return *found[0];
    }

    static std::unique_ptr<juce::AudioPluginInstance> create (double sampleRate = 48000.0, int blockSize = 512)
    {
        juce::AudioPluginFormatManager manager;
        manager.addFormat (new juce::VST3PluginFormat());
        juce::String error;
        return manager.createPluginInstance (describe(), sampleRate, blockSize, error);
    }

    // Latency and other display updates reach a host asynchronously.
    static void pumpMessages (int milliseconds = 50)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    // Pumps messages until the host sees the expected latency, or gives up after about 5 s.
    static int waitForLatency (juce::AudioPluginInstance& plugin, int expected)
    {
        for (int attempt = 0; attempt < 100 && plugin.getLatencySamples() != expected; ++attempt)
            pumpMessages();
        return plugin.getLatencySamples();
    }

    static juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
    {
        for (auto* parameter : plugin.getParameters())
            if (parameter->getName (256) == name)
                return parameter;
        return nullptr;
    }
};
