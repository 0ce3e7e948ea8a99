#pragma once

#include "editor/PresetSelector.h"
#include "engine/OrvantaAudioProcessor.h"
#include "ControlTestSupport.h"
#include "ModalTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

// A processor whose documents folder is a fresh temporary folder, and a
// selector on it sized as on the panel, with a repaint counter attached.
class PresetSelectorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        documents = juce::File::createTempFile ("orvanta-docs");
        documents.createDirectory();

        processor = std::make_unique<OrvantaAudioProcessor>();
        processor->documentsFolderOverride = documents;
        selector = std::make_unique<PresetSelector> (*processor);
        selector->setBounds (0, 0, 510, 61);
        selector->openInFileBrowser = [this] (const juce::File& f) { openedFolders.add (f); };
        repaints = std::make_unique<controls_test::RepaintCounter> (*selector);
    }

    void TearDown() override
    {
        ModalTestSupport::closeAllModals();
        closeEditor();
        processor.reset();
        documents.setReadOnly (false, true);
        documents.deleteRecursively();
    }

    // The host closes the editor: the selector goes, open windows may stay.
    void closeEditor()
    {
        repaints.reset();
        selector.reset();
    }

    juce::File presetFolder() const { return processor->getUserPresetFolder(); }

    // Writes a user preset file holding the current parameters, under a file name of our choosing.
    juce::File writePresetFile (const juce::String& fileName, float peakReduction)
    {
        setParameter ("peakReduction", peakReduction);
        auto state = processor->copyPresetState();
        auto file = presetFolder().getChildFile (fileName);
        presetFolder().createDirectory();
        EXPECT_TRUE (state.createXml()->writeTo (file));
        return file;
    }

    void setParameter (const juce::String& id, float plainValue)
    {
        auto* p = processor->apvts.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    }

    float parameter (const juce::String& id) const
    {
        return processor->apvts.getRawParameterValue (id)->load();
    }

    juce::File documents;
    std::unique_ptr<OrvantaAudioProcessor> processor;
    std::unique_ptr<PresetSelector> selector;
    std::unique_ptr<controls_test::RepaintCounter> repaints;
    juce::Array<juce::File> openedFolders;
};
