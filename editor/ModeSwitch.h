#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The COMPRESS / LIMIT lever on the "limit" parameter: two engraved words and a
// lever pointing at the active one. A click on the right part selects LIMIT, on
// the left part COMPRESS, and in the middle it flips the lever.
class ModeSwitch : public juce::Component
{
public:
    explicit ModeSwitch (juce::RangedAudioParameter* limitParameter);
    ~ModeSwitch() override;

    // Repaints only when the parameter's state differs from the one shown.
    void refresh();

    bool showsLimit() const noexcept { return isLimit; }

    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    juce::RangedAudioParameter* parameter;
    juce::Image toggleUpImage;
    juce::Image toggleDownImage;
    bool isLimit = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeSwitch)
};
