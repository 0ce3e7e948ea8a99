#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Shows the current choice of a choice parameter as two lines ("NEW - TYPE B" as
// "NEW" over "TYPE B") between two arrows. A click on the left or right 22 %
// steps back or forward with wrap-around; a click in between opens a menu of all
// choices headed by the title.
class ChoiceSelector : public juce::Component
{
public:
    ChoiceSelector (juce::AudioParameterChoice* parameter, const juce::String& title, bool framed);
    ~ChoiceSelector() override;

    // Repaints only when the parameter's index differs from the one shown.
    void refresh();

    // Sets the choice i, wrapped into range, as one change gesture.
    void setIndex (int i);

    // Opens the choice menu; virtual so that the popup can be intercepted.
    virtual void showMenu();
    juce::PopupMenu createMenu() const;
    static void handleMenuResult (juce::Component::SafePointer<ChoiceSelector> selector, int result);

    static juce::Path makeArrowPath (juce::Rectangle<float> area, bool pointsRight);

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    juce::AudioParameterChoice* parameter;
    juce::String title;
    bool framed;
    int lastIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChoiceSelector)
};
