#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <utility>
#include <vector>

// One factory preset: a program of the processor. Parameters it does not name
// take their defaults; "meterMode" is never part of a preset.
struct FactoryPreset
{
    const char* name;
    const char* category; // the preset menu's section, empty for "Default"
    std::vector<std::pair<const char*, float>> values; // (parameter id, value in the parameter's own units)
};

// The 13 factory presets in program order. Built once, shared by every instance.
const std::vector<FactoryPreset>& getFactoryPresets();

// Sets every parameter but "meterMode" from the preset, one change gesture each.
void applyFactoryPreset (juce::AudioProcessorValueTreeState& parameters, const FactoryPreset& preset);
