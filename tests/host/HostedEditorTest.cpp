#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
    // The editor's update checker keeps its settings under the home folder:
    // every test here gets a fresh one, so the user's own files stay untouched.
    class TemporaryHome
    {
    public:
        explicit TemporaryHome (bool automaticChecks)
        {
            if (const char* home = std::getenv ("HOME"))
                previousHome = home;
            folder.getFile().createDirectory();
            setenv ("HOME", folder.getFile().getFullPathName().toRawUTF8(), 1);

            if (! automaticChecks)
            {
                settingsFile().create();
                settingsFile().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                                "  <VALUE name=\"updateAutoCheck\" val=\"0\"/>\n</PROPERTIES>\n");
            }
        }

        ~TemporaryHome()
        {
            if (previousHome.isNotEmpty())
                setenv ("HOME", previousHome.toRawUTF8(), 1);
        }

        juce::File settingsFile() const
        {
            return folder.getFile().getChildFile (".config/Mirt Audio").getChildFile ("Orvanta.settings");
        }

        juce::String readSetting (const juce::String& key) const
        {
            juce::PropertiesFile::Options options;
            options.applicationName = "Orvanta";
            options.filenameSuffix = ".settings";
            options.folderName = ".config/Mirt Audio";
            juce::PropertiesFile settings (settingsFile(), options);
            return settings.getValue (key);
        }

    private:
        juce::TemporaryFile folder;
        juce::String previousHome;
    };

    struct OpenEditor
    {
        explicit OpenEditor (juce::AudioPluginInstance& pluginToShow)
            : plugin (pluginToShow), editor (plugin.createEditorIfNeeded())
        {
            if (editor != nullptr)
            {
                editor->addToDesktop (0);
                editor->setVisible (true);
            }
        }

        ~OpenEditor()
        {
            if (editor != nullptr)
            {
                // The framework's host-side window embedding answers a configure
                // event of the plug-in's window with a posted call that does not
                // survive the host window: let such calls run before it goes.
                HostedPlugin::pumpMessages (150);
                plugin.editorBeingDeleted (editor.get());
                editor.reset();
            }
        }

        juce::AudioPluginInstance& plugin;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    // Blocks of the size the plug-in was prepared for, never larger.
    void processSine (juce::AudioPluginInstance& plugin, int blocks, float amplitude)
    {
        const auto blockSize = plugin.getBlockSize();
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int block = 0; block < blocks; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, amplitude * std::sin (0.0576f * (float) (block * blockSize + i)));
            plugin.processBlock (buffer, midi);
        }
    }
}

TEST (HostedEditor, OpensAtItsInitialSizeResizesWithinItsLimitsAndClosesRepeatedly)
{
    TemporaryHome home (false);
    auto plugin = HostedPlugin::create (48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());
    plugin->prepareToPlay (48000.0, 512);

    for (int round = 0; round < 4; ++round)
    {
        OpenEditor open (*plugin);
        ASSERT_NE (open.editor, nullptr);
        EXPECT_EQ (open.editor->getWidth(), 1359);
        EXPECT_EQ (open.editor->getHeight(), 566);

        // Audio while the panel's timer follows the meters.
        for (int tick = 0; tick < 5; ++tick)
        {
            processSine (*plugin, 4, 0.5f);
            HostedPlugin::pumpMessages (40);
        }

        // The plug-in's constraints reach the host window: the design aspect
        // ratio, between the smallest and the largest size.
        struct Request { int width, height; };
        for (const auto request : { Request { 2400, 1200 }, Request { 300, 200 }, Request { 1000, 700 }, Request { 1942, 809 } })
        {
            open.editor->setSize (request.width, request.height);
            HostedPlugin::pumpMessages (30);
            const auto width = open.editor->getWidth();
            const auto height = open.editor->getHeight();
            EXPECT_GE (width, 776);
            EXPECT_LE (width, 1942);
            EXPECT_GE (height, 323);
            EXPECT_LE (height, 809);
            EXPECT_NEAR ((double) width / (double) height, 1942.0 / 809.0, 0.01)
                << "asked " << request.width << " x " << request.height << ", got " << width << " x " << height;
        }
    }

    plugin->releaseResources();
}

TEST (HostedEditor, TwoInstancesShowTheirEditorsAtOnceAndCloseInEitherOrder)
{
    TemporaryHome home (false);
    auto first = HostedPlugin::create (48000.0, 512);
    auto second = HostedPlugin::create (44100.0, 256);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    first->prepareToPlay (48000.0, 512);
    second->prepareToPlay (44100.0, 256);

    for (const bool closeFirstOneFirst : { true, false })
    {
        auto a = std::make_unique<OpenEditor> (*first);
        auto b = std::make_unique<OpenEditor> (*second);
        ASSERT_NE (a->editor, nullptr);
        ASSERT_NE (b->editor, nullptr);

        processSine (*first, 8, 0.8f);
        processSine (*second, 8, 0.1f);
        HostedPlugin::pumpMessages (100);

        if (closeFirstOneFirst)
            a.reset();
        else
            b.reset();
        HostedPlugin::pumpMessages (50);
    }

    first->releaseResources();
    second->releaseResources();
}

// With automatic checks on (a fresh settings file) the first editor asks the
// maker's web service; an unreachable service must neither keep the editor
// from closing nor leave anything stored but the install number.
TEST (HostedEditor, AutomaticCheckAgainstAnUnreachableServiceStoresOnlyTheInstallNumber)
{
    TemporaryHome home (true);
    auto plugin = HostedPlugin::create (48000.0, 512);
    ASSERT_NE (plugin, nullptr);

    {
        OpenEditor open (*plugin);
        ASSERT_NE (open.editor, nullptr);
        HostedPlugin::pumpMessages (200);
    }

    ASSERT_TRUE (home.settingsFile().existsAsFile());
    EXPECT_EQ (home.readSetting ("installId").length(), 32);
    EXPECT_TRUE (home.readSetting ("updateLastCheck").isEmpty());
    EXPECT_TRUE (home.readSetting ("updateLatestVersion").isEmpty());
}
