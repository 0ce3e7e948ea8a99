/*
 * Gives tests direct access to a FrontPanel's private members. It holds the panel by reference,
 * and each accessor returns a reference through which a test can read or overwrite that member.
 * withGlowWindowsPlain changes the two glow windows for the length of one render, and panelOf
 * finds the panel among an editor's children.
 */
#pragma once

#include "editor/FrontPanel.h"
#include "editor/OrvantaAudioProcessorEditor.h"
#include "engine/OrvantaAudioProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Test access to the panel's children and to what its timer keeps.
struct FrontPanelProbe
{
    FrontPanel& panel;

    // Returns the first direct child that is a FrontPanel, and throws std::logic_error if there is
    // none.
    static FrontPanel& panelOf (OrvantaAudioProcessorEditor& editor)
    {
        for (auto* child : editor.getChildren())
            if (auto* found = dynamic_cast<FrontPanel*> (child))
                return *found;
        throw std::logic_error ("editor without a front panel");
    }

    std::vector<ImageKnob*>& knobs() { return panel.knobs; }
    ImageKnob& peakReductionKnob() { return panel.peakReductionKnob; }
    ImageKnob& gainKnob() { return panel.gainKnob; }
    ImageKnob& stereoModeKnob() { return panel.stereoModeKnob; }
    CellWindow& cellWindow() { return panel.cellWindow; }
    TubeWindow& tubeWindow() { return panel.tubeWindow; }
    ChoiceSelector& cellSelector() { return panel.cellSelector; }
    ChoiceSelector& tubeSelector() { return panel.tubeSelector; }
    VuMeter& vuMeter() { return panel.vuMeter; }
    LedLadder& ledLadder() { return panel.ledLadder; }
    ModeSwitch& modeSwitch() { return panel.modeSwitch; }
    PresetSelector& presetSelector() { return panel.presetSelector; }
    ABSwitch& abSwitch() { return panel.abSwitch; }
    const juce::Image& backgroundImage() { return panel.backgroundImage; }
    OrvantaLookAndFeel& lookAndFeel() { return panel.lookAndFeel; }
    std::shared_ptr<UpdateChecker>& updateChecker() { return panel.updateChecker; }
    std::unique_ptr<AboutPanel>& aboutPanel() { return panel.aboutPanel; }
    ImageKnob*& hoveredKnob() { return panel.hoveredKnob; }
    juce::String& readoutText() { return panel.readoutText; }
    juce::String& statusLine() { return panel.statusLine; }
    bool& autoModeActive() { return panel.autoModeActive; }
    bool& makerPlateHovered() { return panel.makerPlateHovered; }

    // Runs render with the glow windows as plain children, the panel painting
    // beneath them as under any other child, without their forgetting the
    // pictures they keep (as setting a backdrop again would make them).
    template <typename Render>
    auto withGlowWindowsPlain (Render&& render)
    {
        GlowWindow* windows[] = { &panel.cellWindow, &panel.tubeWindow };
        std::function<void (juce::Graphics&)> backdrops[2];
        for (size_t i = 0; i < 2; ++i)
        {
            // Swapping moves each window's backdrop into an empty local, leaving the window with
            // none; the window is made non-opaque so the panel beneath it gets painted.
            std::swap (backdrops[i], windows[i]->backdrop);
            windows[i]->setOpaque (false);
        }

        // The result is held so the windows are put back before it is returned.
        auto result = render();

        for (size_t i = 0; i < 2; ++i)
        {
            std::swap (backdrops[i], windows[i]->backdrop);
            // Opacity follows whether a backdrop came back, so a window that had none stays
            // non-opaque.
            windows[i]->setOpaque (windows[i]->backdrop != nullptr);
        }
        return result;
    }
};
