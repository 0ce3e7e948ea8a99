#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

// A rotary knob bound to one parameter of the tree. The look-and-feel draws it
// from the component properties "largeKnob", "knobDiameter" and "dimmed".
class ImageKnob : public juce::Slider
{
public:
    ImageKnob (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId,
               int diameter, bool large);
    ~ImageKnob() override;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageKnob)
};
