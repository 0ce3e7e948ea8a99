/*
 * Checks the plug-in's programs and saved state as a host sees them: the thirteen program names,
 * selecting one, and a crafted session surviving a save and a load into a fresh instance. The
 * helpers pull the processor's own XML out of the host state through componentState.
 * withComponentState swaps in a planted document. pumpMessages follows each program or state
 * change so asynchronous updates settle before anything is read back.
 */
#include "ComponentState.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{
    // The processor's own document at the start of a component state.
    std::unique_ptr<juce::XmlElement> processorDocument (const juce::MemoryBlock& hostState)
    {
        const auto component = componentState (hostState);
        // The framework's binary XML starts with a 4-byte tag and a 4-byte little-endian text
        // length, so fewer than 8 bytes cannot hold it.
        if (component.getSize() < 8)
            return {};
        const auto length = (size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (component.getData()) + 4);
        // The text of `length` bytes must fit after the 8-byte header.
        if (length + 8 > component.getSize())
            return {};
        // length + 9 covers the 8 header bytes, the text and its terminating zero; any bytes after
        // that are ignored.
        return juce::AudioProcessor::getXmlFromBinary (component.getData(), (int) (length + 9));
    }

    juce::MemoryBlock hostStateOf (juce::AudioPluginInstance& plugin)
    {
        juce::MemoryBlock block;
        plugin.getStateInformation (block);
        return block;
    }

    // Builds one PARAM element per id/value pair in the order given; values are inserted as
    // written, with no escaping.
    juce::String paramsText (const std::vector<std::pair<const char*, const char*>>& values)
    {
        juce::String text;
        for (const auto& [id, value] : values)
            text << "<PARAM id=\"" << id << "\" value=\"" << value << "\"/>";
        return text;
    }
}

TEST (HostedPresets, HostSeesThirteenProgramsAndCanSelectThem)
{
    auto plugin = HostedPlugin::create();
    ASSERT_NE (plugin, nullptr);

    const juce::StringArray expected { "Default", "Lead Vocal", "Smooth Leveler", "Rap Upfront", "Backing Vocals",
                                       "Podcast Rider", "Broadcast Voice", "Bass DI", "Acoustic Guitar", "Piano",
                                       "Drum Bus Parallel", "Mix Bus Glue", "Wide Mix (M/S)" };
    // ASSERT rather than EXPECT, so a wrong count stops before the name loop asks for programs the
    // plug-in does not report.
    ASSERT_EQ (plugin->getNumPrograms(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ (plugin->getProgramName (i), expected[i]) << i;
    EXPECT_EQ (plugin->getCurrentProgram(), 0);

    plugin->setCurrentProgram (3);
    // Lets the program change reach the processor before its state is read below.
    HostedPlugin::pumpMessages();
    EXPECT_EQ (plugin->getCurrentProgram(), 3);

    // The program reached the processor: its saved document holds it.
    const auto document = processorDocument (hostStateOf (*plugin));
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getStringAttribute ("preset"), "3");
    // Values in the document are in the parameters' own units, not normalised: program 3 stores
    // limit 1 and gain 4.3.
    EXPECT_EQ (document->getChildByAttribute ("id", "limit")->getDoubleAttribute ("value"), 1.0);
    EXPECT_NEAR (document->getChildByAttribute ("id", "gain")->getDoubleAttribute ("value"), 4.3, 1e-6);
}

// A session with a program, an edit, a user preset name and both A/B slots in
// use, saved by one instance, comes back in a fresh one: the same parameters,
// program and processor document, the stored slot included.
TEST (HostedPresets, StateRestoresIntoAFreshInstance)
{
    auto first = HostedPlugin::create();
    ASSERT_NE (first, nullptr);

    // The session sets program 5 marked as modified, a user preset name, slot 1 active and all
    // eleven parameters. Its stored slot 0 holds only three parameters.
    const juce::String session =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<PARAMS preset=\"5\" presetModified=\"1\" userPreset=\"Session\" abSlot=\"1\">"
        + paramsText ({ { "peakReduction", "61.5" }, { "gain", "7.2" }, { "limit", "1" }, { "cellType", "2" },
                        { "outputTube", "4" }, { "sidechainHpf", "150" }, { "emphasis", "35" }, { "mix", "80" },
                        { "target", "3" }, { "stereoMode", "2" }, { "meterMode", "2" } })
        + "<AB_SLOT slot=\"0\"><PARAMS preset=\"5\">"
        + paramsText ({ { "peakReduction", "20" }, { "gain", "-3" }, { "cellType", "1" } })
        + "</PARAMS></AB_SLOT></PARAMS>";

    auto sessionXml = juce::parseXML (session);
    ASSERT_NE (sessionXml, nullptr);
    juce::MemoryBlock sessionBlock;
    juce::AudioProcessor::copyXmlToBinary (*sessionXml, sessionBlock);

    // Only the component part of the first instance's real host state is replaced; the rest stays
    // as the host built it.
    const auto crafted = withComponentState (hostStateOf (*first), sessionBlock);
    ASSERT_GT (crafted.getSize(), 0u);
    first->setStateInformation (crafted.getData(), (int) crafted.getSize());
    HostedPlugin::pumpMessages();

    auto* meterMode = HostedPlugin::findParameter (*first, "Meter Mode");
    ASSERT_NE (meterMode, nullptr);
    // meterMode 2 shows "Output +10", the text of 1.0 normalised in the parameters test, so the
    // planted document reached the parameters.
    EXPECT_EQ (meterMode->getText (meterMode->getValue(), 256), "Output +10");
    EXPECT_EQ (first->getCurrentProgram(), 5);

    const auto saved = hostStateOf (*first);
    auto second = HostedPlugin::create();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (saved.getData(), (int) saved.getSize());
    HostedPlugin::pumpMessages();

    const auto& firstParameters = first->getParameters();
    const auto& secondParameters = second->getParameters();
    ASSERT_EQ (firstParameters.size(), secondParameters.size());
    // Exact equality, not a tolerance: a reload must reproduce each normalised value exactly.
    for (int i = 0; i < firstParameters.size(); ++i)
        EXPECT_EQ (secondParameters[i]->getValue(), firstParameters[i]->getValue()) << firstParameters[i]->getName (64);
    EXPECT_EQ (second->getCurrentProgram(), 5);

    const auto firstDocument = processorDocument (saved);
    const auto secondDocument = processorDocument (hostStateOf (*second));
    ASSERT_NE (firstDocument, nullptr);
    ASSERT_NE (secondDocument, nullptr);
    // Passing false means attribute order counts as well.
    EXPECT_TRUE (secondDocument->isEquivalentTo (firstDocument.get(), false));

    EXPECT_EQ (secondDocument->getStringAttribute ("preset"), "5");
    EXPECT_EQ (secondDocument->getStringAttribute ("presetModified"), "1");
    EXPECT_EQ (secondDocument->getStringAttribute ("userPreset"), "Session");
    EXPECT_EQ (secondDocument->getStringAttribute ("abSlot"), "1");
    auto* slot = secondDocument->getChildByName ("AB_SLOT");
    ASSERT_NE (slot, nullptr);
    EXPECT_EQ (slot->getStringAttribute ("slot"), "0");
    ASSERT_NE (slot->getFirstChildElement(), nullptr);
    // The stored slot's gain of -3 never reaches the live parameters, so only the document can
    // carry it across.
    auto* storedGain = slot->getFirstChildElement()->getChildByAttribute ("id", "gain");
    ASSERT_NE (storedGain, nullptr);
    EXPECT_EQ (storedGain->getDoubleAttribute ("value"), -3.0);
}
