/*
 * Builds the ways of rendering a fixed stereo test signal through the plug-in, renders each
 * through a fresh instance block by block, and measures the results. audioCasesFor reads the live
 * instance's choice parameters and program count, so the list grows with them. renderCase applies
 * the program, then the parameter settings, then prepareToPlay, and copies each processed block
 * into the output. writeAudio and readAudio store renders as raw floats, one channel after the
 * other.
 */
#include "AudioCases.h"

#include <cmath>

namespace
{
    constexpr int inputChannels = 2;
    // 72000 samples is 1.5 s at the 48 kHz used to generate the input.
    constexpr int inputLength = 72000;

    AudioCase withSettings (juce::String name, std::vector<std::pair<juce::String, float>> settings)
    {
        AudioCase c;
        c.name = std::move (name);
        c.settings = std::move (settings);
        return c;
    }

    // One case per value of a choice parameter, on top of `base`.
    void addEveryChoice (std::vector<AudioCase>& cases, juce::AudioPluginInstance& plugin, const juce::String& parameterName,
                         const juce::String& prefix, std::vector<std::pair<juce::String, float>> base)
    {
        auto* parameter = findParameter (plugin, parameterName);
        const auto steps = parameter != nullptr ? parameter->getNumSteps() : 0;
        // A missing parameter, or one with fewer than 2 or more than 64 steps, gives a single
        // "-missing" case, so the name still appears in the list. When the parameter is absent,
        // rendering that case fails with its name.
        if (parameter == nullptr || steps < 2 || steps > 64)
        {
            cases.push_back (withSettings (prefix + "-missing", { { parameterName, 0.0f } }));
            return;
        }
        for (int step = 0; step < steps; ++step)
        {
            // Copies base for each step so that choices do not accumulate across cases.
            auto settings = base;
            // Steps are spread evenly over 0 to 1: with 3 steps the values are 0, 0.5 and 1.
            settings.emplace_back (parameterName, (float) step / (float) (steps - 1));
            cases.push_back (withSettings (prefix + "-" + juce::String (step), settings));
        }
    }

    juce::AudioBuffer<float> blockOf (const juce::AudioBuffer<float>& source, int start, int length)
    {
        // A new buffer sized to this block, so the last, shorter block is processed at its true
        // length.
        juce::AudioBuffer<float> block (source.getNumChannels(), length);
        for (int ch = 0; ch < source.getNumChannels(); ++ch)
            block.copyFrom (ch, 0, source, ch, start, length);
        return block;
    }
}

std::vector<AudioCase> audioCasesFor (juce::AudioPluginInstance& plugin)
{
    std::vector<AudioCase> cases;
    cases.push_back (withSettings ("default", {}));
    cases.push_back (withSettings ("heavy", { { "Peak Reduction", 0.8f }, { "Gain", 0.45f } }));
    addEveryChoice (cases, plugin, "Limit", "limit", { { "Peak Reduction", 0.75f } });
    addEveryChoice (cases, plugin, "Cell", "cell", { { "Peak Reduction", 0.6f } });
    addEveryChoice (cases, plugin, "Output Tube", "tube", { { "Peak Reduction", 0.4f }, { "Gain", 0.6f } });
    addEveryChoice (cases, plugin, "Stereo", "stereo", { { "Peak Reduction", 0.7f } });
    cases.push_back (withSettings ("sidechain-emphasis-mix", { { "Peak Reduction", 0.6f }, { "Sidechain HPF", 0.5f },
                                                               { "Emphasis", 0.7f }, { "Mix", 0.5f } }));
    cases.push_back (withSettings ("target", { { "Peak Reduction", 0.3f }, { "Target", 0.5f } }));

    auto at44k = withSettings ("rate-44100-block-1024", { { "Peak Reduction", 0.6f } });
    at44k.sampleRate = 44100.0;
    at44k.blockSize = 1024;
    cases.push_back (at44k);
    auto at96k = withSettings ("rate-96000-block-300", { { "Peak Reduction", 0.6f } });
    at96k.sampleRate = 96000.0;
    at96k.blockSize = 300;
    cases.push_back (at96k);

    // One case per program the instance reports, with no further settings.
    for (int program = 0; program < plugin.getNumPrograms(); ++program)
    {
        auto c = withSettings ("program-" + juce::String (program), {});
        c.program = program;
        cases.push_back (c);
    }
    return cases;
}

juce::AudioBuffer<float> makeTestInput()
{
    juce::AudioBuffer<float> input (inputChannels, inputLength);
    // A fixed seed makes the noise, and so every render, repeat exactly between runs.
    juce::Random noise (20250611);
    const auto twoPi = juce::MathConstants<double>::twoPi;
    for (int i = 0; i < inputLength; ++i)
    {
        // Time is always taken at 48 kHz, so a 96 kHz case plays the same samples over half the
        // duration.
        const auto t = (double) i / 48000.0;
        // -30 dBFS, then -6 dBFS, then -18 dBFS, then silence for the release.
        const auto level = t < 0.3 ? 0.0316 : t < 0.8 ? 0.5 : t < 1.2 ? 0.126 : 0.0;
        const auto left = std::sin (twoPi * 220.0 * t) + 0.3 * std::sin (twoPi * 1760.0 * t);
        const auto right = 0.7 * std::sin (twoPi * 330.0 * t + 0.5) + 0.2 * (noise.nextDouble() * 2.0 - 1.0);
        // The two left sines peak at 1.3 together, so dividing by 1.3 keeps left within `level`.
        // Right peaks at 0.9 at most.
        input.setSample (0, i, (float) (level * left / 1.3));
        input.setSample (1, i, (float) (level * right));
    }
    return input;
}

bool renderCase (HostedModule& module, const AudioCase& audioCase, const juce::AudioBuffer<float>& input,
                 juce::AudioBuffer<float>& output, juce::String& error)
{
    auto plugin = module.createInstance (audioCase.sampleRate, audioCase.blockSize);
    if (plugin == nullptr)
    {
        error = "no instance: " + module.getError();
        return false;
    }

    if (audioCase.program >= 0)
    {
        // The program goes first so that the named settings below override its values.
        plugin->setCurrentProgram (audioCase.program);
        HostedModule::pumpMessages (20);
    }
    for (const auto& [name, value] : audioCase.settings)
    {
        auto* parameter = findParameter (*plugin, name);
        if (parameter == nullptr)
        {
            error = "no parameter \"" + name + "\"";
            return false;
        }
        parameter->setValueNotifyingHost (value);
    }

    // Called after the settings, so the instance prepares with them already applied.
    plugin->prepareToPlay (audioCase.sampleRate, audioCase.blockSize);
    HostedModule::pumpMessages (20);

    output.setSize (input.getNumChannels(), input.getNumSamples());
    juce::MidiBuffer midi;
    for (int start = 0; start < input.getNumSamples(); start += audioCase.blockSize)
    {
        // The final block may be short: 72000 samples in blocks of 1024 gives 70 full blocks and
        // then 320; in blocks of 300 it gives exactly 240.
        const auto length = juce::jmin (audioCase.blockSize, input.getNumSamples() - start);
        auto block = blockOf (input, start, length);
        plugin->processBlock (block, midi);
        for (int ch = 0; ch < output.getNumChannels(); ++ch)
            output.copyFrom (ch, start, block, ch, 0, length);
    }
    plugin->releaseResources();
    return true;
}

bool writeAudio (const juce::File& file, const juce::AudioBuffer<float>& buffer)
{
    // FileOutputStream appends to an existing file, so the old file is removed first.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    if (! stream.openedOk())
        return false;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! stream.writeFloat (buffer.getSample (ch, i)))
                return false;
    return true;
}

bool readAudio (const juce::File& file, juce::AudioBuffer<float>& buffer)
{
    juce::MemoryBlock data;
    // The size must be whole stereo frames of 8 bytes: 72000 frames take 576000 bytes.
    if (! file.loadFileAsData (data) || data.getSize() == 0 || data.getSize() % (sizeof (float) * inputChannels) != 0)
        return false;
    // The channel length comes only from the file size, with two channels assumed.
    const auto length = (int) (data.getSize() / (sizeof (float) * inputChannels));
    buffer.setSize (inputChannels, length);
    juce::MemoryInputStream stream (data, false);
    for (int ch = 0; ch < inputChannels; ++ch)
        for (int i = 0; i < length; ++i)
            buffer.setSample (ch, i, stream.readFloat());
    return true;
}

double largestDifferenceDb (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    jassert (a.getNumChannels() == b.getNumChannels() && a.getNumSamples() == b.getNumSamples());
    double largest = 0.0;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = juce::jmax (largest, std::abs ((double) a.getSample (ch, i) - (double) b.getSample (ch, i)));
    // A largest difference of 0.001 gives -60 dB; identical buffers return -inf instead of taking
    // log10 of zero.
    return largest > 0.0 ? 20.0 * std::log10 (largest) : -std::numeric_limits<double>::infinity();
}

double peakDb (const juce::AudioBuffer<float>& buffer)
{
    // getMagnitude takes the largest absolute sample over all channels.
    const auto peak = (double) buffer.getMagnitude (0, buffer.getNumSamples());
    return peak > 0.0 ? 20.0 * std::log10 (peak) : -std::numeric_limits<double>::infinity();
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return false;
    return true;
}
