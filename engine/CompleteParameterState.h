#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Gives a stored state (a restored host state, a stored A/B slot) exactly one
// child per parameter, each with a "value", so that every later copy of it is
// complete. The first child naming a parameter is the one every reader
// applies: later children with the same "id" are dropped. A parameter that
// the state lacks, or whose child has no "value", gets its default value,
// which is what the parameter tree reads for it. Children that name no
// parameter, and the root's properties, stay as they are.
void completeParameterState (juce::ValueTree& state, const juce::Array<juce::AudioProcessorParameter*>& parameters);

// Writes each parameter's current plain value into its child of the state.
void storeParameterValues (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters);
