/*
 * Generates repeatable test signals and drives a LevelerEngine with them the way the processor
 * does. Parameters are set once per block, the block statistics are reset, and then the block is
 * cut into chunks of the engine's chunk size and processed in place. The returned Run holds the
 * processed channels plus one minimum gain and one maximum light per block. gainDb converts a gain
 * to decibels with a floor.
 */
#pragma once

#include "engine/LevelerEngine.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <vector>

// Test signals and a small driver that feeds the engine the way the processor
// does: parameters once per block, then the block in chunks.
namespace EngineTest
{
    inline std::vector<float> sine (double sampleRate, double hz, float amplitude, int numSamples)
    {
        std::vector<float> out ((size_t) numSamples);
        for (int i = 0; i < numSamples; ++i)
            out[(size_t) i] = amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / sampleRate);
        return out;
    }

    // White noise through a three-pole pink approximation, scaled to an RMS in dBFS.
    inline std::vector<float> pinkishNoise (int numSamples, float rmsDb, juce::int64 seed)
    {
        juce::Random random (seed);
        std::vector<float> out ((size_t) numSamples);
        double b0 = 0, b1 = 0, b2 = 0, sum = 0;
        for (auto& x : out)
        {
            const double white = random.nextDouble() * 2.0 - 1.0;
            b0 = 0.99765 * b0 + white * 0.0990460;
            b1 = 0.96300 * b1 + white * 0.2965164;
            b2 = 0.57000 * b2 + white * 1.0526913;
            x = (float) (b0 + b1 + b2 + white * 0.1848);
            sum += (double) x * x;
        }
        // The measured RMS of the filtered noise is divided out and 10^(rmsDb/20) applied, so -12
        // dBFS gives an RMS of about 0.251.
        const double scale = std::pow (10.0, rmsDb / 20.0) / std::sqrt (sum / numSamples);
        for (auto& x : out)
            x = (float) (x * scale);
        return out;
    }

    struct Run
    {
        std::vector<float> left, right;
        std::vector<float> blockMinGain, blockMaxLight;
    };

    // Processes a stereo (or mono, right empty) signal block by block.
    inline Run process (LevelerEngine& engine, const EngineParams& params, std::vector<float> left,
                        std::vector<float> right, int blockSize)
    {
        juce::ScopedNoDenormals noDenormals;
        const int numChannels = right.empty() ? 1 : 2;
        const int total = (int) left.size();
        Run run;
        for (int start = 0; start < total; start += blockSize)
        {
            const int length = std::min (blockSize, total - start);
            // Mono passes a null second pointer; numChannels 1 keeps the buffer from using it.
            float* channels[2] = { left.data() + start, numChannels > 1 ? right.data() + start : nullptr };
            engine.setParameters (params);
            engine.blockMinGain = 1.0f;
            engine.blockMaxLight = 0.0f;
            for (int offset = 0; offset < length; offset += engine.chunkSize)
            {
                // This AudioBuffer constructor refers to the block's memory from offset onward
                // without copying, so the engine writes straight into left and right.
                juce::AudioBuffer<float> chunk (channels, numChannels, offset, std::min (engine.chunkSize, length - offset));
                engine.processChunk (chunk, numChannels);
            }
            run.blockMinGain.push_back (engine.blockMinGain);
            run.blockMaxLight.push_back (engine.blockMaxLight);
        }
        run.left = std::move (left);
        run.right = std::move (right);
        return run;
    }

    // Gains at or below -60 dB report -60 dB, so a gain of zero still gives a finite value.
    inline float gainDb (float gain) { return juce::Decibels::gainToDecibels (gain, -60.0f); }
}
