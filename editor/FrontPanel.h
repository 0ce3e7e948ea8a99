#pragma once

#include "editor/ABSwitch.h"
#include "editor/AboutPanel.h"
#include "editor/CellWindow.h"
#include "editor/ChoiceSelector.h"
#include "editor/ImageKnob.h"
#include "editor/LedLadder.h"
#include "editor/ModeSwitch.h"
#include "editor/OrvantaLookAndFeel.h"
#include "editor/PixelAlignedPicture.h"
#include "editor/PresetSelector.h"
#include "editor/TubeWindow.h"
#include "editor/UpdateChecker.h"
#include "editor/VuMeter.h"
#include "engine/OrvantaAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <vector>

// The whole hardware-style front, always laid out in the 1942 x 809 design
// space; the editor only scales it. Construction, layout and teardown live in
// FrontPanel.cpp, drawing in FrontPanelPaint.cpp, the maker plate and About
// overlay in FrontPanelPlate.cpp, the 33 ms follower in FrontPanelTimer.cpp.
class FrontPanel : public juce::Component,
                   public juce::Timer,
                   public juce::ChangeListener
{
public:
    explicit FrontPanel (OrvantaAudioProcessor& processorToShow);
    ~FrontPanel() override;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    void timerCallback() override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    juce::Rectangle<int> getReadoutArea (const ImageKnob& knob) const;
    static juce::Rectangle<float> getUpdateBadgeArea();
    static juce::Rectangle<float> getMakerPlateArea();

    // The process-wide slot of the shared update checker. A checker already
    // alive there (another panel's, or one a test made) is the one a new panel joins.
    static SharedCheckerHolder& getSharedCheckerHolder();

    juce::PopupMenu createPlateMenu();
    void showPlateMenu();
    static void handlePlateMenuResult (juce::Component::SafePointer<juce::Component> panel, int result);
    void showAbout();
    void closeAbout();

private:
    friend struct FrontPanelProbe; // tests look at the children and the timer's state

    bool isUpdateAvailable() const;
    void paintBackground (juce::Graphics& g);
    void refreshStatusLine();

    OrvantaAudioProcessor& processor;
    OrvantaLookAndFeel lookAndFeel;
    juce::Image backgroundImage;
    juce::String statusLine;
    double statusRate = 0.0;  // what statusLine was built from
    int statusBlockSize = 0;

    ImageKnob peakReductionKnob, gainKnob, sidechainHpfKnob, emphasisKnob, mixKnob, targetKnob, stereoModeKnob;
    std::vector<ImageKnob*> knobs;
    ImageKnob* hoveredKnob = nullptr;
    juce::String readoutText;
    bool autoModeActive = false;

    CellWindow cellWindow;
    TubeWindow tubeWindow;
    ChoiceSelector cellSelector;
    ChoiceSelector tubeSelector;
    VuMeter vuMeter;
    LedLadder ledLadder;
    ModeSwitch modeSwitch;
    PresetSelector presetSelector;
    juce::AudioParameterChoice* meterModeParam = nullptr;
    std::atomic<float>* targetValue = nullptr;
    std::shared_ptr<UpdateChecker> updateChecker;
    ABSwitch abSwitch;
    std::unique_ptr<AboutPanel> aboutPanel;
    bool makerPlateHovered = false;
    PixelAlignedPicture scaledBackground;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrontPanel)
};
