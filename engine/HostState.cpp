#include "engine/OrvantaAudioProcessor.h"

// Placeholder until the host state lands.
void OrvantaAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    destData.reset();
}

void OrvantaAudioProcessor::setStateInformation (const void*, int) {}
