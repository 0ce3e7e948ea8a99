#pragma once

#include "engine/OrvantaAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

class OrvantaAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit OrvantaAudioProcessorEditor (OrvantaAudioProcessor& processorToEdit);
    ~OrvantaAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

private:
    OrvantaAudioProcessor& audioProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvantaAudioProcessorEditor)
};
