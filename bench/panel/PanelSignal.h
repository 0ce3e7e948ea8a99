#pragma once

#include "engine/MeterCell.h"
#include "engine/OrvantaAudioProcessor.h"

#include <cmath>
#include <vector>

// What the real processor leaves in its meter cells, block by block, for a
// music-like signal: the panel benchmark and the frame check replay it.
namespace panel_signal
{
    inline constexpr double sampleRate = 48000.0;
    inline constexpr int blockSize = 512;

    struct BlockMeters
    {
        float grDb, outRms, outPeak, cellLight;
    };

    // A plucked 110 Hz tone with its fifth, two notes a second, under a slow
    // swell from about -30 to -3 dBFS: the needle, glows and ladder all move.
    inline std::vector<BlockMeters> recordMeters (OrvantaAudioProcessor& processor, double seconds)
    {
        processor.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        std::vector<BlockMeters> meters;
        const auto twoPi = juce::MathConstants<double>::twoPi;
        const auto blocks = (int) (seconds * sampleRate / blockSize);
        long long n = 0;

        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < blockSize; ++i, ++n)
            {
                const double t = (double) n / sampleRate;
                const double note = std::fmod (t, 0.5);
                const double swell = juce::Decibels::decibelsToGain (-16.5 + 13.5 * std::sin (twoPi * t / 7.0));
                const double x = swell * std::exp (-note * 5.0)
                                 * (std::sin (twoPi * 110.0 * t) + 0.5 * std::sin (twoPi * 165.0 * t)) / 1.5;
                buffer.setSample (0, i, (float) x);
                buffer.setSample (1, i, (float) (0.9 * x));
            }

            processor.processBlock (buffer, midi);
            meters.push_back ({ takeAndReset (processor.grDb), takeAndReset (processor.outRms),
                                takeAndReset (processor.outPeak), takeAndReset (processor.cellLight) });
        }

        return meters;
    }

    // Accumulates one recorded block into the cells, as processBlock would.
    inline void feed (OrvantaAudioProcessor& processor, const BlockMeters& m)
    {
        accumulateMin (processor.grDb, m.grDb);
        accumulateMax (processor.outRms, m.outRms);
        accumulateMax (processor.outPeak, m.outPeak);
        accumulateMax (processor.cellLight, m.cellLight);
    }
}
