#include "editor/FrontPanel.h"

#include "editor/FrontPanelLayout.h"
#include "editor/MeterModeCycle.h"
#include "editor/PanelImages.h"
#include "engine/ParameterIds.h"

namespace
{
    void applyPopupMenuColours (juce::LookAndFeel& lookAndFeel)
    {
        lookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff16120f));
        lookAndFeel.setColour (juce::PopupMenu::textColourId, juce::Colour (0xffead6ab));
        lookAndFeel.setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xffe2c27e));
        lookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff3d3220));
        lookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xfffff0d0));
    }

    ImageKnob makeKnob (juce::AudioProcessorValueTreeState& state, int index)
    {
        const auto& placement = FrontPanelLayout::knobPlacements[index];
        return ImageKnob (state, placement.parameterId, placement.diameter, placement.large);
    }

    juce::AudioParameterChoice* findChoice (juce::AudioProcessorValueTreeState& state, const char* parameterId)
    {
        return dynamic_cast<juce::AudioParameterChoice*> (state.getParameter (parameterId));
    }

    constexpr juce::int64 automaticCheckIntervalMs = 86400000;
}

FrontPanel::FrontPanel (OrvantaAudioProcessor& processorToShow)
    : processor (processorToShow),
      // The popup colours go onto the look-and-feel before anything else is built.
      backgroundImage ((applyPopupMenuColours (lookAndFeel), loadPanelImage ("panel_black.png"))),
      peakReductionKnob (makeKnob (processor.apvts, 0)),
      gainKnob (makeKnob (processor.apvts, 1)),
      sidechainHpfKnob (makeKnob (processor.apvts, 2)),
      emphasisKnob (makeKnob (processor.apvts, 3)),
      mixKnob (makeKnob (processor.apvts, 4)),
      targetKnob (makeKnob (processor.apvts, 5)),
      stereoModeKnob (makeKnob (processor.apvts, 6)),
      cellSelector (findChoice (processor.apvts, ParameterIds::cellType), "CELL", true),
      tubeSelector (findChoice (processor.apvts, ParameterIds::outputTube), "OUTPUT TUBE", false),
      modeSwitch (processor.apvts.getParameter (ParameterIds::limit)),
      presetSelector (processor),
      updateChecker (getSharedUpdateChecker (getSharedCheckerHolder())),
      abSwitch (processor)
{
    setLookAndFeel (&lookAndFeel);
    setOpaque (true);

    knobs = { &peakReductionKnob, &gainKnob, &sidechainHpfKnob, &emphasisKnob, &mixKnob, &targetKnob, &stereoModeKnob };
    for (auto* knob : knobs)
        addAndMakeVisible (knob);

    stereoModeKnob.setRotaryParameters (FrontPanelLayout::stereoModeRotaryStart, FrontPanelLayout::stereoModeRotaryEnd, true);

    // Later children lie in front; the selectors are brought forward in resized().
    juce::Component* children[] = { &cellWindow, &cellSelector, &tubeWindow, &tubeSelector, &vuMeter,
                                    &ledLadder, &modeSwitch, &presetSelector, &abSwitch };
    for (auto* child : children)
        addAndMakeVisible (child);

    // The glow windows lie over nothing but the panel's picture (FrontPanelLayout
    // keeps everything else the panel draws clear of them): they paint it
    // beneath themselves, which spares the panel a repaint under each flicker.
    for (auto* window : std::initializer_list<GlowWindow*> { &cellWindow, &tubeWindow })
        window->setBackdrop ([this] (juce::Graphics& g) { paintBackground (g); });

    updateChecker->addChangeListener (this);

    if (processor.wrapperType != juce::AudioProcessor::wrapperType_Undefined)
    {
        {
            const juce::ScopedLock lock (updateChecker->stateLock);
            updateChecker->pluginFormat = juce::AudioProcessor::getWrapperTypeDescription (processor.wrapperType);
        }

        if (updateChecker->autoCheck.load()
            && juce::Time::currentTimeMillis() - updateChecker->lastCheckMs.load() > automaticCheckIntervalMs)
            updateChecker->checkNow();
    }

    meterModeParam = findChoice (processor.apvts, ParameterIds::meterMode);
    targetValue = processor.apvts.getRawParameterValue (ParameterIds::target);

    vuMeter.onClick = [this] { cycleMeterMode (*meterModeParam); };

    setSize (FrontPanelLayout::designWidth, FrontPanelLayout::designHeight);
    startTimer (33);
}

SharedCheckerHolder& FrontPanel::getSharedCheckerHolder()
{
    // One checker per process, kept alive only by the panels that hold a share.
    static SharedCheckerHolder holder;
    return holder;
}

FrontPanel::~FrontPanel()
{
    updateChecker->removeChangeListener (this);
    stopTimer();
    setLookAndFeel (nullptr);
    // The members then go in reverse order: the About overlay before this
    // panel's share of the checker, every child before the look-and-feel.
}

void FrontPanel::resized()
{
    using namespace FrontPanelLayout;

    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i]->setBounds (knobPlacements[i].bounds());

    cellWindow.setBounds (cellArea.expanded (cellWindowMargin));
    cellSelector.setBounds (cellSelectorBounds);
    tubeWindow.setBounds (tubeArea.expanded (tubeWindowMargin));
    tubeSelector.setBounds (tubeSelectorBounds);
    vuMeter.setBounds (vuMeterBounds);
    ledLadder.setBounds (ledLadderBounds);
    modeSwitch.setBounds (modeSwitchBounds);
    presetSelector.setBounds (presetDisplayArea.reduced (6, 4));
    abSwitch.setBounds (abSwitchBounds);

    // The selectors lie inside the window areas and must stay clickable.
    cellSelector.toFront (false);
    tubeSelector.toFront (false);

    if (aboutPanel != nullptr)
        aboutPanel->setBounds (getLocalBounds());
}

void FrontPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Only the badge depends on the checker; it reads the checker when painted.
    repaint (FrontPanelLayout::updateBadgeRepaintArea);
}

bool FrontPanel::isUpdateAvailable() const
{
    const juce::ScopedLock lock (updateChecker->stateLock);
    return updateChecker->status == UpdateStatus::updateAvailable;
}
