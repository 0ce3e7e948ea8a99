#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Value-to-text functions: each takes the denormalised value and the host's
// maximum text length (ignored).
juce::String valueWithSuffixToText (float value, const juce::String& unit, int decimalPlaces);
juce::String gainValueToText (float value, int maximumLength);
juce::String limitValueToText (bool value, int maximumLength);
juce::String sidechainHpfValueToText (float value, int maximumLength);
juce::String targetValueToText (float value, int maximumLength);

juce::AudioParameterFloatAttributes makeLabelAttributes (const juce::String& label);
juce::AudioParameterFloatAttributes makeDbAttributes();

// Puts 90 Hz at the middle of the sidechain high-pass range.
float sidechainHpfSkew();

// The 11 host-visible parameters, in host index order.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
