#pragma once

#include "editor/FrontPanel.h"
#include "engine/OrvantaAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Shows the front panel, which keeps its 1942 x 809 design size, scaled by the
// editor's width. The host may resize the editor at the design aspect ratio.
class OrvantaAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit OrvantaAudioProcessorEditor (OrvantaAudioProcessor& processorToEdit);
    ~OrvantaAudioProcessorEditor() override;

    void resized() override;

private:
    FrontPanel panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvantaAudioProcessorEditor)
};
