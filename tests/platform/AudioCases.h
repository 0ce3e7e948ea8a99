#pragma once

#include "CheckLog.h"
#include "HostedModule.h"

#include <utility>
#include <vector>

// One way of playing the test input through the plug-in: a rate, a block size,
// optionally a program, then parameters set by name (normalised values).
struct AudioCase
{
    juce::String name;
    double sampleRate = 48000.0;
    int blockSize = 512;
    int program = -1;
    std::vector<std::pair<juce::String, float>> settings;
};

// Built from what the plug-in reports, so that added programs and choices are
// covered without changing this list.
std::vector<AudioCase> audioCasesFor (juce::AudioPluginInstance& plugin);

// Stereo programme material with loud, quiet and silent stretches.
juce::AudioBuffer<float> makeTestInput();

// Plays `input` through a fresh instance; false (with `error`) when it cannot.
bool renderCase (HostedModule& module, const AudioCase& audioCase, const juce::AudioBuffer<float>& input,
                 juce::AudioBuffer<float>& output, juce::String& error);

// Raw little-endian 32-bit float, one channel after the other, stereo.
bool writeAudio (const juce::File& file, const juce::AudioBuffer<float>& buffer);
bool readAudio (const juce::File& file, juce::AudioBuffer<float>& buffer);

// Largest absolute sample difference in dBFS (-inf when identical); requires equal sizes.
double largestDifferenceDb (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);
double peakDb (const juce::AudioBuffer<float>& buffer);
bool allFinite (const juce::AudioBuffer<float>& buffer);
