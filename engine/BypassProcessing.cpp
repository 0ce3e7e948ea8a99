#include "engine/OrvantaAudioProcessor.h"

// The host's bypass (the VST3 wrapper's "Bypass"): the input comes out delayed
// by the latency the processor reports, laid out as the processing path lays
// it out, so a track keeps its place in time whichever way the switch stands.
void OrvantaAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int numIn = getTotalNumInputChannels();
    const int numOut = getTotalNumOutputChannels();
    const int numSamples = buffer.getNumSamples();
    if (numSamples == 0)
        return;

    if (bypassDelay.process (buffer, numIn, numSamples))
        engine.clearOversamplingHistory(); // what it held would otherwise play again when bypass ends

    if (numIn == 1 && numOut == 2 && buffer.getNumChannels() > 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
    else
        for (int channel = numIn; channel < std::min (numOut, buffer.getNumChannels()); ++channel)
            buffer.clear (channel, 0, numSamples);
}
