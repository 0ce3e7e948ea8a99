// Renders OrvantaAudioProcessor through a fixed program for every rate, host
// block pattern and channel mode, with every parameter moving and stretches of
// bypass, and prints one hash per run of the output samples, the meter cells and
// the reported latency. Given the output of another build, says which runs
// differ: the check that a change leaves the audio bit-identical.
//
//   orvanta_engine_renders [--seconds N] [--compare <file written by another build>]
//
// The program reaches the processor only through what a host can (parameters,
// processBlock, processBlockBypassed, the latency and the meter cells), so an
// older build renders the very same input.

#include "engine/OrvantaAudioProcessor.h"
#include "engine/ParameterIds.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
    // FNV-1a over the bytes of the floats.
    struct Hash
    {
        unsigned long long value = 1469598103934665603ull;

        void add (const void* data, size_t size)
        {
            const auto* bytes = static_cast<const unsigned char*> (data);
            for (size_t i = 0; i < size; ++i)
                value = (value ^ bytes[i]) * 1099511628211ull;
        }
        void add (float x) { add (&x, sizeof x); }
    };

    struct BlockPattern
    {
        const char* name;
        int prepared;
        std::vector<int> sizes; // host block sizes, cycled
    };

    const BlockPattern blockPatterns[] = {
        { "1", 1, { 1 } },
        { "7", 7, { 7 } },
        { "64", 64, { 64 } },
        { "512", 512, { 512 } },
        { "4096", 4096, { 4096 } },
        { "mixed<=512", 512, { 512, 1, 3, 200, 511, 77 } },
        { "oversized/64", 64, { 512, 64, 1000 } }, // longer than prepared: run in chunks
    };

    const char* const modeNames[] = { "link", "dual", "mid/side", "mono" };
    constexpr int monoMode = 3;

    void setNormalised (OrvantaAudioProcessor& processor, const char* id, float value)
    {
        processor.apvts.getParameter (id)->setValueNotifyingHost (value);
    }

    // One parameter at a time to a random value, every 20 to 120 ms.
    void moveAParameter (OrvantaAudioProcessor& processor, juce::Random& random)
    {
        using namespace ParameterIds;
        switch (random.nextInt (9))
        {
            case 0: setNormalised (processor, peakReduction, random.nextFloat()); break;
            case 1: setNormalised (processor, gain, random.nextFloat()); break;
            case 2: setNormalised (processor, limit, random.nextBool() ? 1.0f : 0.0f); break;
            case 3: setNormalised (processor, cellType, random.nextFloat()); break;
            case 4: setNormalised (processor, outputTube, random.nextFloat()); break;
            case 5: setNormalised (processor, sidechainHpf, random.nextBool() ? 0.0f : random.nextFloat()); break;
            case 6: setNormalised (processor, emphasis, random.nextBool() ? 0.0f : random.nextFloat()); break;
            case 7: setNormalised (processor, mix, random.nextBool() ? 1.0f : random.nextFloat()); break;
            default: setNormalised (processor, target, random.nextBool() ? 0.0f : random.nextFloat()); break;
        }
    }

    unsigned long long render (double rate, const BlockPattern& blocks, int mode, double seconds)
    {
        OrvantaAudioProcessor processor;
        const int numChannels = mode == monoMode ? 1 : 2;
        if (mode == monoMode)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (juce::AudioChannelSet::mono());
            layout.outputBuses.add (juce::AudioChannelSet::mono());
            processor.setBusesLayout (layout);
        }
        else
        {
            auto* stereoMode = processor.apvts.getParameter (ParameterIds::stereoMode);
            stereoMode->setValueNotifyingHost (stereoMode->convertTo0to1 ((float) mode));
        }
        processor.prepareToPlay (rate, blocks.prepared);

        Hash hash;
        hash.add ((float) processor.getLatencySamples());
        juce::Random random (12345);
        juce::MidiBuffer midi;
        const int total = (int) (rate * seconds);
        double phase = 0.0;
        int nextMove = 0;
        for (int start = 0, block = 0; start < total; ++block)
        {
            const int n = std::min (blocks.sizes[(size_t) block % blocks.sizes.size()], total - start);
            if (start >= nextMove)
            {
                nextMove = start + (int) (rate * (0.02 + 0.1 * random.nextDouble()));
                moveAParameter (processor, random);
            }

            // A gliding tone and noise, loud with quiet stretches.
            juce::AudioBuffer<float> buffer (numChannels, n);
            for (int i = 0; i < n; ++i)
            {
                const float level = ((start + i) / (int) (rate * 0.3)) % 3 == 0 ? 0.05f : 0.9f;
                const float noise = random.nextFloat() * 2.0f - 1.0f;
                phase += juce::MathConstants<double>::twoPi * (110.0 + 50.0 * std::sin ((start + i) / rate)) / rate;
                buffer.setSample (0, i, level * (0.6f * (float) std::sin (phase) + 0.3f * noise));
                if (numChannels > 1)
                    buffer.setSample (1, i, level * (0.5f * (float) std::sin (1.5 * phase) - 0.4f * noise));
            }

            if ((start / (int) (rate * 0.25)) % 5 == 4) // a quarter second of bypass every 1.25 s
                processor.processBlockBypassed (buffer, midi);
            else
                processor.processBlock (buffer, midi);

            for (int c = 0; c < numChannels; ++c)
                hash.add (buffer.getReadPointer (c), sizeof (float) * (size_t) n);
            for (auto* cell : { &processor.outRms, &processor.outPeak, &processor.grDb, &processor.cellLight })
                hash.add (cell->exchange (0.0f));
            start += n;
        }
        return hash.value;
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    double seconds = 4.0;
    const char* compareWith = nullptr;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp (argv[i], "--seconds") == 0) seconds = std::atof (argv[i + 1]);
        else if (std::strcmp (argv[i], "--compare") == 0) compareWith = argv[i + 1];
    }

    juce::StringArray lines;
    for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
        for (const auto& blocks : blockPatterns)
            for (int mode = 0; mode < 4; ++mode)
            {
                char line[160];
                std::snprintf (line, sizeof line, "%6.0f Hz  blocks %-13s %-8s  %016llx", rate, blocks.name, modeNames[mode],
                               render (rate, blocks, mode, seconds));
                std::printf ("%s\n", line);
                std::fflush (stdout);
                lines.add (line);
            }

    if (compareWith == nullptr)
        return 0;

    juce::StringArray reference;
    reference.addLines (juce::File (juce::File::getCurrentWorkingDirectory().getChildFile (compareWith)).loadFileAsString());
    reference.removeEmptyStrings();
    int differing = 0;
    for (int i = 0; i < lines.size(); ++i)
        if (i >= reference.size() || reference[i] != lines[i])
        {
            std::printf ("differs: %s\n", lines[i].toRawUTF8());
            ++differing;
        }
    std::printf ("%d of %d runs differ from %s\n", differing, lines.size(), compareWith);
    return differing == 0 && reference.size() == lines.size() ? 0 : 1;
}
