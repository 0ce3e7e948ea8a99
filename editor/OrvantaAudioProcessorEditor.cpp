#include "editor/OrvantaAudioProcessorEditor.h"

OrvantaAudioProcessorEditor::OrvantaAudioProcessorEditor (OrvantaAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit), audioProcessor (processorToEdit)
{
    setSize (1359, 566);
}

OrvantaAudioProcessorEditor::~OrvantaAudioProcessorEditor() = default;

void OrvantaAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0e0b09));
}

// The processor's editor factory lives with the editor, so the engine sources
// never include editor code.
juce::AudioProcessorEditor* OrvantaAudioProcessor::createEditor()
{
    return new OrvantaAudioProcessorEditor (*this);
}
