/*
 * Runs the processor's audio path. prepareToPlay sizes the engine and the bypass delay and reports
 * the engine's latency. processBlock then keeps the input for a later bypass, lays out and
 * sanitises at most two channels, and takes a fresh parameter snapshot. It runs the engine chunk
 * by chunk and feeds the meters. Nothing is processed until prepareToPlay has set prepared.
 */
#include "engine/OrvantaAudioProcessor.h"

#include "engine/MeterCell.h"

#include <cmath>

EngineParams OrvantaAudioProcessor::makeEngineParams() const
{
    EngineParams p;
    p.peakReduction = peakReductionValue->load();
    p.gainDb = gainValue->load();
    p.limit = limitValue->load() > 0.5f;
    p.cellType = juce::roundToInt (cellTypeValue->load());
    p.outputTube = juce::roundToInt (outputTubeValue->load());
    p.sidechainHz = sidechainHpfValue->load();
    p.emphasis = emphasisValue->load() * 0.01f;
    p.mix = mixValue->load() * 0.01f;
    const float target = targetValue->load();
    // A target below 0.25 becomes 0, which the engine reads as the level rider being off.
    p.targetDb = target < 0.25f ? 0.0f : target;
    p.stereoMode = std::clamp (juce::roundToInt (stereoModeValue->load()), 0, 2);
    return p;
}

void OrvantaAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // Any announced block size below 2, including 0 or a negative one, is treated as 1.
    const int maxBlock = samplesPerBlock < 2 ? 1 : samplesPerBlock;
    maxBlockSeen.store (maxBlock);

    engine.prepare (sampleRate, maxBlock, makeEngineParams());

    setLatencySamples (juce::roundToInt (engine.getLatencyInSamples()));
    // The bypass delay is sized from the latency just reported, so a bypassed track stays as late
    // as a processed one.
    bypassDelay.prepare (getLatencySamples());

    prepared.store (true);
}

namespace
{
    // Keeps the engine's filters and cells away from non-finite or absurd samples.
    void sanitise (float* samples, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const float x = samples[i];
            samples[i] = std::isfinite (x) ? std::clamp (x, -1000.0f, 1000.0f) : 0.0f;
        }
    }
}

void OrvantaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numIn = getTotalNumInputChannels();
    const int numOut = getTotalNumOutputChannels();
    const int numSamples = buffer.getNumSamples();

    if (numSamples == 0 || ! prepared.load())
        return;

    bypassDelay.remember (buffer, numIn, numSamples); // a bypass that follows continues from this input

    if (numSamples > maxBlockSeen.load())
        maxBlockSeen.store (numSamples);

    // With mono in and stereo out, the input is copied to the right channel. Otherwise any output
    // channel that has no input is cleared.
    if (numIn == 1 && numOut == 2)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
    else
        for (int channel = numIn; channel < numOut; ++channel)
            buffer.clear (channel, 0, numSamples);

    const int numChannels = std::min ({ buffer.getNumChannels(), numOut, 2 });
    for (int c = 0; c < numChannels; ++c)
        sanitise (buffer.getWritePointer (c), numSamples);

    engine.setParameters (makeEngineParams());
    engine.blockMinGain = 1.0f;
    engine.blockMaxLight = 0.0f;

    // Without a tube curve or a positive chunk size, the buffer stays sanitised but unprocessed,
    // and the meters still read it.
    if (engine.tubeCurve != nullptr && engine.chunkSize > 0)
    {
        for (int start = 0; start < numSamples; start += engine.chunkSize)
        {
            const int length = std::min (engine.chunkSize, numSamples - start);
            // Each chunk points into the buffer's own data from start, so the engine works in
            // place. For example, 1000 samples with chunkSize 256 give chunks of 256, 256, 256 and
            // 232.
            juce::AudioBuffer<float> chunk (buffer.getArrayOfWritePointers(), numChannels, start, length);
            engine.processChunk (chunk, numChannels);
        }
    }

    // Gain reduction in dB, floored at -60 dB. For example, a minimum gain of 0.5 reads about -6
    // dB.
    accumulateMin (grDb, juce::Decibels::gainToDecibels (engine.blockMinGain, -60.0f));
    accumulateMax (cellLight, engine.blockMaxLight);

    float rmsMax = 0.0f, peakMax = 0.0f;
    for (int c = 0; c < numChannels; ++c)
    {
        rmsMax = std::max (rmsMax, buffer.getRMSLevel (c, 0, numSamples));
        peakMax = std::max (peakMax, buffer.getMagnitude (c, 0, numSamples));
    }
    accumulateMax (outRms, rmsMax);
    accumulateMax (outPeak, peakMax);
}
