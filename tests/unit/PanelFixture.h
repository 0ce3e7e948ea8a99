#pragma once

#include "FrontPanelProbe.h"

#include "editor/UpdateChecker.h"
#include "engine/OrvantaAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// A home folder of its own for one test: the update settings file (which the
// plate menu writes through the product's own options) lands there, never in
// the user's real folders.
class TemporaryHome
{
public:
    TemporaryHome()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("orvanta-home", {}, false))
    {
        folder.createDirectory();
        if (const char* home = std::getenv ("HOME"))
            previousHome = home;
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        if (previousHome.isNotEmpty())
            setenv ("HOME", previousHome.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    juce::String readSetting (const juce::String& key) const
    {
        juce::PropertiesFile settings (makeSettingsOptions());
        return settings.getValue (key);
    }

    juce::File folder;

private:
    juce::String previousHome;
};

// A processor with its editor. The panel joins a checker made here first, whose
// service lies on a closed local port: a check fails at once and never leaves
// the machine.
class PanelFixture : public ::testing::Test
{
public:
    static constexpr const char* unreachableSite = "http://127.0.0.1:9/";

protected:
    PanelFixture()
        : checker (getSharedUpdateChecker (FrontPanel::getSharedCheckerHolder(), unreachableSite, makeSettingsOptions())),
          editor (std::make_unique<OrvantaAudioProcessorEditor> (processor)),
          panel (FrontPanelProbe::panelOf (*editor)),
          probe { panel }
    {
        // The tests drive the timer themselves.
        panel.stopTimer();
    }

    ~PanelFixture() override
    {
        editor.reset();
        if (checker != nullptr)
            checker->stopThread (4000);
    }

    void tick (int times = 1)
    {
        for (int i = 0; i < times; ++i)
            panel.timerCallback();
    }

    TemporaryHome home;
    std::shared_ptr<UpdateChecker> checker;
    OrvantaAudioProcessor processor;
    std::unique_ptr<OrvantaAudioProcessorEditor> editor;
    FrontPanel& panel;
    FrontPanelProbe probe;
};
