#include "engine/OrvantaAudioProcessor.h"

#include "engine/MeterCell.h"

void OrvantaAudioProcessor::prepareToPlay (double, int samplesPerBlock)
{
    const int maxBlock = samplesPerBlock < 2 ? 1 : samplesPerBlock;
    maxBlockSeen.store (maxBlock);
    prepared.store (true);
}

void OrvantaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numIn = getTotalNumInputChannels();
    const int numOut = getTotalNumOutputChannels();
    const int numSamples = buffer.getNumSamples();

    if (numSamples == 0 || ! prepared.load())
        return;

    if (numSamples > maxBlockSeen.load())
        maxBlockSeen.store (numSamples);

    if (numIn == 1 && numOut == 2)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
    else
        for (int channel = numIn; channel < numOut; ++channel)
            buffer.clear (channel, 0, numSamples);
}
