#include "editor/OrvantaAudioProcessorEditor.h"

#include "editor/FrontPanelLayout.h"

OrvantaAudioProcessorEditor::OrvantaAudioProcessorEditor (OrvantaAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit), panel (processorToEdit)
{
    using namespace FrontPanelLayout;

    addAndMakeVisible (panel);

    setResizable (true, true);
    setResizeLimits (776, 323, designWidth, designHeight);
    getConstrainer()->setFixedAspectRatio ((double) designWidth / (double) designHeight);
    setSize (1359, 566);
}

OrvantaAudioProcessorEditor::~OrvantaAudioProcessorEditor() = default;

void OrvantaAudioProcessorEditor::resized()
{
    // Only the transform changes: the panel is never laid out again. The scale
    // comes from the width alone, so a host that forces another aspect ratio
    // leaves an unpainted strip below the panel instead of distorting it.
    const auto scale = (float) getWidth() / (float) FrontPanelLayout::designWidth;
    panel.setTransform (juce::AffineTransform::scale (scale, scale));
}

// The processor's editor factory lives with the editor, so the engine sources
// never include editor code.
juce::AudioProcessorEditor* OrvantaAudioProcessor::createEditor()
{
    return new OrvantaAudioProcessorEditor (*this);
}
