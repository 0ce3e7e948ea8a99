#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loads a built Orvanta module through the framework's VST3 hosting, as a DAW
// does. On Windows the framework's hosting wants the module file itself, so a
// bundle folder is resolved to Contents/x86_64-win/<name>.vst3 there.
class HostedModule
{
public:
    explicit HostedModule (const juce::String& path);

    bool isLoaded() const { return description.name.isNotEmpty(); }
    const juce::PluginDescription& getDescription() const { return description; }
    juce::String getError() const { return error; }

    // A fresh instance, stereo in and out, ready to be prepared.
    std::unique_ptr<juce::AudioPluginInstance> createInstance (double sampleRate = 48000.0, int blockSize = 512);

    static void pumpMessages (int milliseconds = 50);

    // Feeds a sine of the given amplitude, one block at a time in the prepared
    // block size, while the message loop turns (as a host's audio and GUI
    // threads would run side by side), for about the given time.
    static void processWhilePumping (juce::AudioPluginInstance& plugin, int milliseconds, float amplitude);

    // What a plug-in changes on its own (after a program change, a state
    // restore, a preparation) reaches the host asynchronously, and on Linux
    // through the module's own message thread: pumps messages until the
    // latency, the program and every parameter value have stayed put a while.
    static void settle (juce::AudioPluginInstance& plugin);

    // Paths handed over from the Linux side: under Wine a Unix path lies on drive Z:.
    static juce::File fileFromArgument (const juce::String& path);

    // The module file itself: a bundle folder resolves to the binary inside it.
    static juce::File moduleBinary (const juce::String& path);

private:
    juce::AudioPluginFormatManager formats;
    juce::PluginDescription description;
    juce::String error;
};

// The processor's own parameters, without the parameters the VST3 wrapper adds
// for bypass and program changes.
juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin);
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name);
