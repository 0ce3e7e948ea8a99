/*
 * Exercises how the processor saves and restores its state for a host. A block is the four bytes
 * "VC2!", a 32-bit little-endian length, the UTF-8 XML text and a zero byte. The PARAMS root
 * carries program, modified flag, user preset name and active A/B slot as attributes, with one
 * PARAM child per parameter and an AB_SLOT child last when the other slot holds a sound. Tests
 * build blocks by hand with blockFor, restore them and read results back through the processor, a
 * Snapshot or a HostRecorder that logs what the host hears. Rejected blocks must change nothing;
 * accepted ones get root values clamped or defaulted and parameter values brought into range.
 */
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

using namespace PresetTestSupport;

namespace
{
    juce::MemoryBlock stateOf (OrvantaAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // The XML text of a block, as written.
    juce::String textOf (const juce::MemoryBlock& block)
    {
        // Skips the 8-byte header and leaves out the trailing zero: size − 9 characters.
        return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
    }

    // Wraps a document the way the framework's writer does ("VC2!", length, text, zero).
    juce::MemoryBlock blockFor (const juce::String& xmlText)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        // writeInt writes little-endian, so these bytes read "VC2!" in memory, as
        // BlockLayoutAndDocument checks.
        out.writeInt (0x21324356);
        // The length counts the text alone, not the header or the trailing zero.
        out.writeInt ((int) xmlText.getNumBytesAsUTF8());
        out.write (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
        out.writeByte (0);
        out.flush();
        return block;
    }

    void restore (OrvantaAudioProcessor& processor, const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }

    void restore (OrvantaAudioProcessor& processor, const juce::String& xmlText)
    {
        restore (processor, blockFor (xmlText));
    }

    juce::StringArray attributeNames (const juce::XmlElement& element)
    {
        juce::StringArray names;
        for (int i = 0; i < element.getNumAttributes(); ++i)
            names.add (element.getAttributeName (i));
        return names;
    }

    juce::String slotGain (const juce::ValueTree& slot)
    {
        // Reads the value text of the gain PARAM inside a stored slot tree.
        return slot.getChildWithProperty ("id", "gain").getProperty ("value").toString();
    }
}

TEST (HostState, BlockLayoutAndDocument)
{
    OrvantaAudioProcessor processor;
    // Program 4 followed by a gain change, which the document must record as presetModified 1.
    processor.setCurrentProgram (4);
    setPlain (processor, "gain", 2.0f);
    // Quotes, ampersand and angle brackets must survive XML escaping and come back unchanged.
    setUserPresetName (processor, "Vox & \"Take\" <1>");

    const auto block = stateOf (processor);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    // More than the 9 bytes taken by the header and the zero.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
    // E.g. a 1000-byte block declares 991 bytes of text.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = textOf (block);
    // Declaration and root share one line, separated by a space, with no line breaks anywhere.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMS ")) << text;
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    // Attribute order is fixed.
    EXPECT_EQ (attributeNames (*xml), juce::StringArray ({ "preset", "presetModified", "userPreset", "abSlot" }));
    EXPECT_EQ (xml->getStringAttribute ("preset"), "4");
    EXPECT_EQ (xml->getStringAttribute ("presetModified"), "1");
    EXPECT_EQ (xml->getStringAttribute ("userPreset"), "Vox & \"Take\" <1>");
    EXPECT_EQ (xml->getStringAttribute ("abSlot"), "0");

    EXPECT_EQ (xml->getNumChildElements(), numParameters); // the other slot is empty: no "AB_SLOT"
    for (auto* child : xml->getChildIterator())
        EXPECT_EQ (attributeNames (*child), juce::StringArray ({ "id", "value" }));
}

TEST (HostState, TheInactiveSlotIsTheLastChild)
{
    OrvantaAudioProcessor processor;
    setPlain (processor, "gain", 3.0f);
    processor.setABSlot (1);
    setPlain (processor, "gain", 9.0f);

    const auto xml = juce::parseXML (textOf (stateOf (processor)));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("abSlot"), "1");
    ASSERT_EQ (xml->getNumChildElements(), numParameters + 1);

    // The AB_SLOT follows all numParameters PARAM children and holds slot 0, the inactive one, as
    // a whole PARAMS element.
    auto* slot = xml->getChildElement (numParameters);
    EXPECT_EQ (slot->getTagName(), "AB_SLOT");
    EXPECT_EQ (attributeNames (*slot), juce::StringArray ({ "slot" }));
    EXPECT_EQ (slot->getStringAttribute ("slot"), "0");
    ASSERT_EQ (slot->getNumChildElements(), 1);
    auto* stored = slot->getChildElement (0);
    EXPECT_EQ (stored->getTagName(), "PARAMS");
    EXPECT_EQ (stored->getChildByAttribute ("id", "gain")->getDoubleAttribute ("value"), 3.0);
    // Slot 0 keeps the gain of 3 it had at the switch, while the live tree has 9.
    EXPECT_EQ (xml->getChildByAttribute ("id", "gain")->getDoubleAttribute ("value"), 9.0);
}

TEST (HostState, RestoredRootPropertiesKeepTheirPlaces)
{
    OrvantaAudioProcessor processor;
    // The root attributes are given out of the usual order and include one the processor does not
    // know.
    restore (processor, "<PARAMS abSlot=\"1\" extra=\"x\" preset=\"3\"><PARAM id=\"gain\" value=\"1\"/></PARAMS>");

    const auto xml = juce::parseXML (textOf (stateOf (processor)));
    ASSERT_NE (xml, nullptr);
    // Restored attributes keep their order, the unknown one included, and those the document
    // lacked are appended after them.
    EXPECT_EQ (attributeNames (*xml), juce::StringArray ({ "abSlot", "extra", "preset", "presetModified", "userPreset" }));
    EXPECT_EQ (xml->getStringAttribute ("abSlot"), "1");
    EXPECT_EQ (xml->getStringAttribute ("preset"), "3");

    // Preset copies carry them too; readers never look at them.
    EXPECT_EQ (processor.copyPresetState().getProperty ("extra").toString(), "x");
}

TEST (HostState, RejectedBlocksChangeNothing)
{
    OrvantaAudioProcessor processor;
    processor.setCurrentProgram (2);
    processor.setABSlot (1);
    setPlain (processor, "gain", 12.0f);
    processor.copyToOtherSlot();
    setUserPresetName (processor, "Mine");
    // Every case below must leave the processor equal to this snapshot.
    const auto before = Snapshot::of (processor);

    const auto good = stateOf (processor);
    auto withLength = [&] (juce::uint32 length)
    {
        auto block = good;
        // Word 1 is the length field at bytes 4 to 7, stored little-endian on any machine.
        static_cast<juce::uint32*> (block.getData())[1] = juce::ByteOrder::swapIfBigEndian (length);
        return block;
    };
    auto withMagic = [&] (const char* magic)
    {
        auto block = good;
        // Overwrites the four magic bytes.
        std::memcpy (block.getData(), magic, 4);
        return block;
    };

    // 200000 nested open tags, none of them closed.
    std::string deep = "<PARAMS>";
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";

    // The same nesting placed after an unquoted attribute value with a stray quote.
    std::string quoteTrick = "<PARAMS><x v=y\" ";
    for (int i = 0; i < 200000; ++i)
        quoteTrick += "<b>";

    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "empty", juce::MemoryBlock() },
        { "eight bytes", juce::MemoryBlock (good.getData(), 8) },
        { "other magic", withMagic ("VC1!") },
        { "lower-case magic", withMagic ("vc2!") },
        { "zero length", withLength (0) },
        { "top bit set", withLength (0x80000000u) },
        { "all ones", withLength (0xffffffffu) },
        { "not xml", blockFor ("hello there") },
        { "foreign root", blockFor ("<PRESET preset=\"5\"><PARAM id=\"gain\" value=\"1\"/></PRESET>") },
        { "unclosed", blockFor ("<PARAMS preset=\"5\"><PARAM id=\"gain\" value=\"1\"/>") },
        { "recursive entity", blockFor ("<?xml version=\"1.0\"?><!DOCTYPE PARAMS [<!ENTITY a \"&xa;\">]>"
                                        "<PARAMS preset=\"5\"><PARAM id=\"gain\" value=\"&a;\"/></PARAMS>") },
        { "external entity", blockFor ("<!DOCTYPE PARAMS SYSTEM \"/dev/zero\"><PARAMS preset=\"5\" x=\"&e;\"/>") },
        { "deep nesting", blockFor (deep) },
        { "nesting behind a stray quote", blockFor (quoteTrick) },
    };

    for (const auto& [name, block] : cases)
    {
        processor.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_TRUE (Snapshot::of (processor) == before) << name;
    }

    // A null pointer and a negative size are refused the same way.
    processor.setStateInformation (nullptr, 0);
    processor.setStateInformation (good.getData(), -5);
    EXPECT_TRUE (Snapshot::of (processor) == before);
}

TEST (HostState, ALengthBeyondTheDataIsCutToTheData)
{
    OrvantaAudioProcessor source;
    source.setCurrentProgram (8);
    auto block = stateOf (source);
    // The length points far past the data, and the block is also shortened by its trailing zero.
    static_cast<juce::uint32*> (block.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x7fffffff);
    block.setSize (block.getSize() - 1); // the trailing zero is not needed either

    OrvantaAudioProcessor processor;
    restore (processor, block);
    // The text is read only up to the end of the data, so program 8 and its gain of 1.8 still
    // restore.
    EXPECT_EQ (processor.getCurrentProgram(), 8);
    EXPECT_NEAR (plainValue (processor, "gain"), 1.8f, 1e-4f);
}

TEST (HostState, SlotChildren)
{
    // Builds a PARAMS element holding only a gain value.
    const auto param = [] (float gain) { return "<PARAMS><PARAM id=\"gain\" value=\"" + juce::String (gain) + "\"/></PARAMS>"; };

    {
        SCOPED_TRACE ("the first of several for one slot wins");
        OrvantaAudioProcessor processor;
        restore (processor, "<PARAMS abSlot=\"0\">"
                            "<AB_SLOT slot=\"1\">" + param (1) + "</AB_SLOT>"
                            "<AB_SLOT slot=\"1\">" + param (2) + "</AB_SLOT>"
                            "<AB_SLOT>" + param (3) + "</AB_SLOT></PARAMS>");
        // The first AB_SLOT for slot 1 holds gain 1; the later one and the one without a slot
        // attribute are ignored.
        EXPECT_EQ (slotGain (processor.abSlots[1]), "1");
        EXPECT_FALSE (processor.abSlots[0].isValid());
        // Slot children are taken out of the live tree once read.
        EXPECT_FALSE (processor.apvts.state.getChildWithName ("AB_SLOT").isValid());
    }
    {
        SCOPED_TRACE ("a child naming the active slot is dropped");
        OrvantaAudioProcessor processor;
        restore (processor, "<PARAMS abSlot=\"1\"><PARAM id=\"gain\" value=\"4\"/>"
                            "<AB_SLOT slot=\"1\">" + param (9) + "</AB_SLOT></PARAMS>");
        EXPECT_EQ (processor.activeABSlot, 1);
        // The child naming active slot 1 is neither kept nor moved to slot 0.
        EXPECT_FALSE (processor.abSlots[0].isValid());
        EXPECT_FALSE (processor.abSlots[1].isValid());
        EXPECT_FALSE (processor.apvts.state.getChildWithName ("AB_SLOT").isValid());

        processor.setABSlot (0); // first visit: a copy of the live sound
        EXPECT_NEAR (plainValue (processor, "gain"), 4.0f, 1e-5f);
        // Both slots then carry the same gain.
        EXPECT_EQ (slotGain (processor.abSlots[0]), slotGain (processor.abSlots[1]));
    }
    {
        SCOPED_TRACE ("an empty slot child and a lower-case one are not slots");
        OrvantaAudioProcessor processor;
        // A lower-case root is accepted, unlike a foreign root such as PRESET.
        restore (processor, "<params abSlot=\"0\"><AB_SLOT slot=\"1\"/>"
                            "<ab_slot slot=\"1\">" + param (5) + "</ab_slot></params>");
        EXPECT_FALSE (processor.abSlots[1].isValid());
        // The lower-case child stays in the live tree as an unknown child, but preset copies leave
        // it out.
        EXPECT_TRUE (processor.apvts.state.getChildWithName ("ab_slot").isValid());
        EXPECT_FALSE (processor.apvts.state.getChildWithName ("AB_SLOT").isValid());
        EXPECT_FALSE (processor.copyPresetState().getChildWithName ("ab_slot").isValid());
    }
}

TEST (HostState, RootPropertiesAreClampedOrDefaulted)
{
    struct Case { const char* attributes; int program, slot; bool modified; const char* name; };
    // Program 99 is held to 12 and slot 7 to 1; negatives and text go to 0; presetModified="true"
    // still counts as set.
    const Case cases[] = {
        { "preset=\"99\" abSlot=\"7\"", 12, 1, false, "" },
        { "preset=\"-5\" abSlot=\"-1\"", 0, 0, false, "" },
        { "", 0, 0, false, "" },
        { "preset=\"11\" presetModified=\"1\" userPreset=\"Mine\" abSlot=\"1\"", 11, 1, true, "Mine" },
        { "preset=\"seven\" presetModified=\"true\" abSlot=\"B\"", 0, 0, true, "" },
    };

    for (const auto& c : cases)
    {
        OrvantaAudioProcessor processor;
        // Program, name and slot are set before each restore, so every case also shows them being
        // replaced.
        processor.setCurrentProgram (6);
        setUserPresetName (processor, "Before");
        processor.setABSlot (1);

        restore (processor, juce::String ("<PARAMS ") + c.attributes + "><PARAM id=\"gain\" value=\"21\"/></PARAMS>");
        EXPECT_EQ (processor.getCurrentProgram(), c.program) << c.attributes;
        EXPECT_EQ (processor.activeABSlot, c.slot) << c.attributes;
        EXPECT_EQ (processor.presetModified.load(), c.modified) << c.attributes;
        EXPECT_EQ (userPresetName (processor), c.name) << c.attributes;
        EXPECT_FALSE (processor.abSlots[0].isValid() || processor.abSlots[1].isValid()) << c.attributes;
        EXPECT_NEAR (plainValue (processor, "gain"), 21.0f, 1e-5f) << c.attributes;
    }
}

TEST (HostState, ParametersMissingFromTheStateTakeTheirDefaults)
{
    OrvantaAudioProcessor processor;
    // Every parameter is moved off its default first, so a default afterwards can only come from
    // the restore.
    scrambleParameters (processor);
    restore (processor, "<PARAMS><PARAM id=\"gain\" value=\"5\"/><PARAM id=\"unknown\" value=\"3\"/></PARAMS>");

    EXPECT_NEAR (plainValue (processor, "gain"), 5.0f, 1e-5f);
    for (auto* id : parameterIds)
    {
        if (juce::String (id) == "gain")
            continue;
        EXPECT_EQ (plainValue (processor, id), defaultPlain (processor, id)) << id;
    }

    // An unknown child rides along in the live tree and sets nothing.
    EXPECT_TRUE (processor.apvts.state.getChildWithProperty ("id", "unknown").isValid());
}

// Stored values that snap or clamp onto what the parameters already hold move
// nothing, and the parameter tree writes back only values that moved; the next
// state must still carry each parameter's own value, not the stored text.
TEST (HostState, SavedValuesAreThoseTheParametersHold)
{
    OrvantaAudioProcessor processor;
    scrambleParameters (processor); // cellType 2, limit 1, stereoMode 1, meterMode 2
    stateOf (processor);            // saved once before, as hosts do: the tree is up to date
    // 2.4 snaps to 2, 7 clamps to 1, 0.8 snaps to 1 and 2.3 snaps to 2, each the value the
    // parameter already holds, so none of them moves.
    restore (processor, "<PARAMS><PARAM id=\"cellType\" value=\"2.4\"/><PARAM id=\"limit\" value=\"7\"/>"
                        "<PARAM id=\"stereoMode\" value=\"0.8\"/><PARAM id=\"meterMode\" value=\"2.3\"/></PARAMS>");

    const auto saved = juce::parseXML (textOf (stateOf (processor)));
    ASSERT_NE (saved, nullptr);
    for (auto* id : parameterIds)
    {
        const auto* child = saved->getChildByAttribute ("id", id);
        ASSERT_NE (child, nullptr) << id;
        // Each saved value must be the parameter's own, e.g. 2 for cellType rather than the 2.4
        // restored.
        EXPECT_EQ ((float) child->getDoubleAttribute ("value"), plainValue (processor, id)) << id;
    }
}

// The meter's mode is set apart from the sound's parameters; the host hears of
// it once, as the parameter then holds it, and only when a restore changes it.
TEST (HostState, TheMeterModeIsHeardOnlyWhenItChanges)
{
    struct Case
    {
        float held;
        const char* stored;
        float restored;
    };
    // 1.4 and 0.6 round to the held 1 and stay silent; 1.6 rounds to 2, 2.3 to 2 and -7 clamps to
    // 0, and each of those is heard once.
    for (const auto& c : { Case { 1.0f, "1", 1.0f }, Case { 1.0f, "1.4", 1.0f }, Case { 1.0f, "0.6", 1.0f },
                           Case { 1.0f, "1.6", 2.0f }, Case { 0.0f, "2.3", 2.0f }, Case { 2.0f, "-7", 0.0f } })
    {
        SCOPED_TRACE (juce::String (c.held) + " <- " + c.stored);
        OrvantaAudioProcessor processor;
        setPlain (processor, "meterMode", c.held);
        HostRecorder host (processor);
        restore (processor, juce::String ("<PARAMS><PARAM id=\"meterMode\" value=\"") + c.stored + "\"/></PARAMS>");

        EXPECT_EQ (plainValue (processor, "meterMode"), c.restored);
        EXPECT_EQ (host.count (host.changes, meterModeIndex), c.restored != c.held ? 1 : 0);
        // The value reported must be the parameter's normalised value after the change.
        if (c.restored != c.held)
            EXPECT_EQ (host.lastValues[meterModeIndex], parameter (processor, "meterMode").getValue());
    }
}

TEST (HostState, UnusableValuesBecomeNumbersInRange)
{
    OrvantaAudioProcessor processor;
    HostRecorder host (processor);
    restore (processor, "<PARAMS><PARAM id=\"gain\" value=\"nan\"/><PARAM id=\"mix\" value=\"1e300\"/>"
                        "<PARAM id=\"target\" value=\"-1e300\"/><PARAM id=\"meterMode\" value=\"nan\"/>"
                        "<PARAM id=\"peakReduction\" value=\"inf\"/><PARAM id=\"cellType\" value=\"-nan\"/></PARAMS>");

    juce::String problem;
    EXPECT_TRUE (parametersInRange (processor, problem)) << problem;
    EXPECT_EQ (host.valuesOutOfRange, 0); // not even for a moment, while the new tree is taken over
    // NaN lands on 0 for gain; huge values clamp to either end, e.g. mix 1e300 to 100 and target
    // -1e300 to 0.
    EXPECT_EQ (plainValue (processor, "gain"), 0.0f);
    EXPECT_EQ (plainValue (processor, "mix"), 100.0f);
    EXPECT_EQ (plainValue (processor, "target"), 0.0f);
    EXPECT_EQ (plainValue (processor, "meterMode"), 0.0f);
    EXPECT_EQ (plainValue (processor, "peakReduction"), 100.0f);
    EXPECT_EQ (plainValue (processor, "cellType"), 0.0f);
}

// Bytes that are not UTF-8 (a name typed in another encoding, a damaged
// project) read as replacement characters; they neither derail the parser nor
// let it run past the end of the data.
TEST (HostState, DamagedUtf8ReadsAsReplacementCharacters)
{
    // \xe9 stands alone where UTF-8 needs a continuation, and \xf0 after the root starts a
    // sequence the data cuts off.
    const char text[] = "<PARAMS userPreset=\"Caf\xe9\" preset=\"2\"><PARAM id=\"gain\" value=\"5\"/></PARAMS>\xf0";
    juce::MemoryBlock block;
    block.append ("VC2!", 4);
    const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) (sizeof (text) - 1));
    block.append (&length, 4);
    block.append (text, sizeof (text) - 1); // no trailing zero: the text ends where the data ends

    OrvantaAudioProcessor processor;
    restore (processor, block);
    // The bad byte becomes one replacement character, and the rest of the document still loads.
    EXPECT_EQ (userPresetName (processor), juce::String::fromUTF8 ("Caf\xef\xbf\xbd"));
    EXPECT_EQ (processor.getCurrentProgram(), 2);
    EXPECT_NEAR (plainValue (processor, "gain"), 5.0f, 1e-5f);
}

// The stored flag wins although restoring moved the parameters.
TEST (HostState, TheModifiedFlagIsRestoredAsStored)
{
    for (bool stored : { false, true })
    {
        OrvantaAudioProcessor processor;
        // Starting from the opposite flag shows that the stored value is applied.
        processor.presetModified = ! stored;
        restore (processor, juce::String ("<PARAMS presetModified=\"") + (stored ? "1" : "0")
                                + "\"><PARAM id=\"gain\" value=\"13\"/><PARAM id=\"mix\" value=\"10\"/></PARAMS>");
        EXPECT_EQ (processor.presetModified.load(), stored);
        EXPECT_NEAR (plainValue (processor, "gain"), 13.0f, 1e-5f);
    }
}

TEST (HostState, RoundTripOnAFreshProcessor)
{
    TemporaryFolder documents;
    OrvantaAudioProcessor source;
    // User presets are saved into a temporary folder.
    source.documentsFolderOverride = documents.folder;

    source.setCurrentProgram (7);
    scrambleParameters (source);
    // The user preset is named "Session"; the gain change after it marks the preset modified.
    ASSERT_TRUE (source.saveUserPreset ("Session"));
    setPlain (source, "gain", 11.0f);
    // Switching stores slot 0 with gain 11 and the scrambled peak reduction; peakReduction and
    // meterMode then change in slot 1 only.
    source.setABSlot (1);
    setPlain (source, "peakReduction", 66.6f);
    setPlain (source, "meterMode", 1.0f);
    ASSERT_TRUE (source.presetModified.load());

    const auto block = stateOf (source);
    OrvantaAudioProcessor restored;
    HostRecorder host (restored);
    restore (restored, block);

    // Parameters must match both as plain values and as normalised ones.
    EXPECT_EQ (plainValues (restored), plainValues (source));
    for (auto* id : parameterIds)
        EXPECT_EQ (parameter (restored, id).getValue(), parameter (source, id).getValue()) << id;
    EXPECT_EQ (restored.getCurrentProgram(), 7);
    EXPECT_TRUE (restored.presetModified.load());
    EXPECT_EQ (userPresetName (restored), "Session");
    EXPECT_EQ (restored.activeABSlot, 1);
    ASSERT_TRUE (restored.abSlots[0].isValid());
    EXPECT_TRUE (restored.abSlots[0].isEquivalentTo (source.abSlots[0]));
    // Only the inactive slot is stored; the active one lives in the parameters.
    EXPECT_FALSE (restored.abSlots[1].isValid());

    // The host heard every parameter but "meterMode" inside a gesture.
    for (int p = 0; p < meterModeIndex; ++p)
        EXPECT_EQ (host.count (host.begins, p), 1) << parameterIds[p];
    // meterMode is restored apart from the sound's parameters, so no gesture is opened for it.
    EXPECT_EQ (host.count (host.begins, meterModeIndex), 0);

    // Saved again, it is the same block.
    EXPECT_EQ (stateOf (restored), block);

    // And the other slot holds what was there at the switch.
    restored.setABSlot (0);
    // Slot 0 brings back gain 11 and peak reduction 12.3, the values held when slot 1 was chosen.
    EXPECT_NEAR (plainValue (restored, "gain"), 11.0f, 1e-5f);
    EXPECT_NEAR (plainValue (restored, "peakReduction"), 12.3f, 1e-4f);
}
