#include "engine/OrvantaAudioProcessor.h"

// Placeholder until the factory preset table lands.
int OrvantaAudioProcessor::getNumPrograms() { return 1; }
int OrvantaAudioProcessor::getCurrentProgram() { return currentProgram.load(); }
void OrvantaAudioProcessor::setCurrentProgram (int) {}
const juce::String OrvantaAudioProcessor::getProgramName (int) { return {}; }
