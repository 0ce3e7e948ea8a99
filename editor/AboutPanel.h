#pragma once

#include "editor/PlateButton.h"
#include "editor/UpdateChecker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The About overlay: dims the whole panel and shows, on a centred card, the
// product, its version and wrapper, the live update status and buttons to
// visit the maker's site, check for updates or fetch a newer version. A click
// outside the card or on its close box asks the owner to close it.
class AboutPanel : public juce::Component,
                   public juce::ChangeListener
{
public:
    AboutPanel (UpdateChecker& checkerToFollow, juce::String wrapperTypeText);
    ~AboutPanel() override;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // Brings buttons, status text and colour up to date and repaints.
    void refresh();

    // The card and its close box, in the overlay's own coordinates.
    juce::Rectangle<float> getCardBounds() const;
    juce::Rectangle<float> getCloseBoxBounds() const;

    std::function<void()> onClose;

private:
    UpdateChecker* checker;  // not owned; outlives the overlay
    juce::String formatName;
    juce::String statusText;
    juce::Colour statusColour;

    PlateButton siteButton;
    PlateButton checkButton;
    PlateButton updateButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
