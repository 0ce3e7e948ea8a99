/*
 * Tests how the processor copies its parameter tree into a preset state, applies a stored state
 * back onto the parameters, and switches between the two A/B slots. Each test builds its own
 * processor and sets values through the PresetTestSupport helpers. It then inspects plain values,
 * the slot trees, the modified flag and the notifications a HostRecorder collects. The local
 * helpers build a PARAM child by hand and read one value back out of a slot tree.
 */
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

using namespace PresetTestSupport;

namespace
{
    // Builds one child with the id and value properties that a stored state holds; value is a var,
    // so tests can store text as well as numbers.
    juce::ValueTree paramChild (const char* id, const juce::var& value)
    {
        juce::ValueTree child ("PARAM");
        child.setProperty ("id", id, nullptr);
        child.setProperty ("value", value, nullptr);
        return child;
    }

    // Reads a parameter's stored value from a slot tree; a missing id gives an invalid child,
    // whose absent property converts to 0.
    float slotValue (const juce::ValueTree& slot, const char* id)
    {
        return (float) slot.getChildWithProperty ("id", id).getProperty ("value");
    }
}

TEST (PresetState, CopyHoldsOnlyChildrenWithAnId)
{
    OrvantaAudioProcessor processor;
    auto fresh = processor.copyPresetState();
    EXPECT_EQ (fresh.getType().toString(), "PARAMS");
    EXPECT_EQ (fresh.getNumProperties(), 0);
    ASSERT_EQ (fresh.getNumChildren(), numParameters);
    for (auto* id : parameterIds) // in the live tree's order, which is not the host's
    {
        const auto child = fresh.getChildWithProperty ("id", id);
        EXPECT_EQ (child.getType().toString(), "PARAM") << id;
        EXPECT_TRUE (child.hasProperty ("value")) << id;
    }

    // Foreign children in the live tree: only the one carrying "id" is copied.
    juce::ValueTree other ("OTHER");
    other.setProperty ("id", "somethingElse", nullptr);
    // A child without an id is dropped by the copy, while a child of another type that carries an
    // id is kept, as the counts below show.
    processor.apvts.state.appendChild (juce::ValueTree ("NOTE"), nullptr);
    processor.apvts.state.appendChild (other, nullptr);

    auto copy = processor.copyPresetState();
    EXPECT_EQ (copy.getNumChildren(), numParameters + 1);
    EXPECT_FALSE (copy.getChildWithName ("NOTE").isValid());
    EXPECT_TRUE (copy.getChildWithName ("OTHER").isValid());

    // The copy shares nothing with the live tree.
    copy.getChildWithProperty ("id", "gain").setProperty ("value", 25.0, nullptr);
    EXPECT_EQ (plainValue (processor, "gain"), 0.0f);
    // The live tree still holds both foreign children, so making the copy took nothing out of it.
    EXPECT_EQ (processor.apvts.state.getNumChildren(), numParameters + 2);
}

TEST (PresetState, ApplyReadsTheFirstMatchAndSkipsMeterModeAndMissingValues)
{
    OrvantaAudioProcessor processor;
    setPlain (processor, "mix", 40.0f);
    setPlain (processor, "meterMode", 1.0f);
    // mix and meterMode are moved away from what the state holds, then the flag is cleared, so any
    // setting of it by the apply would show.
    processor.presetModified = false;

    juce::ValueTree state ("ANY_TYPE_AT_ALL");
    state.appendChild (paramChild ("gain", 6.0), nullptr);
    state.appendChild (paramChild ("gain", 9.0), nullptr);  // a later duplicate is not read
    state.appendChild (paramChild ("meterMode", 2.0), nullptr);
    // A mix entry without a value must leave mix at 40.
    juce::ValueTree noValue ("PARAM");
    noValue.setProperty ("id", "mix", nullptr);
    state.appendChild (noValue, nullptr);
    // The child type is not checked: id and value alone are read, so emphasis becomes 30.
    juce::ValueTree otherType ("SOMETHING");
    otherType.setProperty ("id", "emphasis", nullptr);
    otherType.setProperty ("value", 30.0, nullptr);
    state.appendChild (otherType, nullptr);

    // Attached after the setup, so it counts only the notifications the apply sends.
    HostRecorder host (processor);
    processor.applyStateToParameters (state);

    EXPECT_NEAR (plainValue (processor, "gain"), 6.0f, 1e-5f);
    EXPECT_NEAR (plainValue (processor, "emphasis"), 30.0f, 1e-5f);
    EXPECT_NEAR (plainValue (processor, "mix"), 40.0f, 1e-5f);
    EXPECT_EQ (plainValue (processor, "meterMode"), 1.0f);
    // Applying a state does not count as an edit, so the modified flag stays clear.
    EXPECT_FALSE (processor.presetModified.load());

    // Gestures only for what the state sets: gain (1) and emphasis (6).
    EXPECT_EQ (host.begins, (std::map<int, int> { { 1, 1 }, { 6, 1 } }));
    EXPECT_EQ (host.ends, host.begins);
    EXPECT_EQ (host.changes, host.begins);
}

// Values that are not usable numbers: out of range is clamped by the range,
// text that is not a number reads as 0 and is then snapped into the range.
TEST (PresetState, ApplyBringsEveryStoredValueIntoRange)
{
    // Worked cases from the table: peakReduction "33.33" lands on 33.3, target "0.3" on 0.5, limit
    // "0.7" on 1, and stereoMode "1.4" on 1, each snapped into its parameter's range.
    struct Case { const char* id; const char* stored; float expected; };
    const Case cases[] = {
        { "peakReduction", "250", 100.0f }, { "gain", "-40", -10.0f },  { "cellType", "7", 3.0f },
        { "outputTube", "-2", 0.0f },       { "sidechainHpf", "abc", 20.0f }, { "mix", "abc", 0.0f },
        { "gain", "nan", 0.0f },            { "emphasis", "-nan", 0.0f }, { "target", "inf", 12.0f },
        { "peakReduction", "-inf", 0.0f },  { "mix", "1e300", 100.0f }, { "gain", "-1e300", -10.0f },
        { "peakReduction", "33.33", 33.3f }, { "target", "0.3", 0.5f }, { "limit", "0.7", 1.0f },
        { "stereoMode", "1.4", 1.0f },
    };

    for (const auto& c : cases)
    {
        // A new processor for each case keeps earlier cases from affecting the range check.
        OrvantaAudioProcessor processor;
        juce::ValueTree state ("PARAMS");
        state.appendChild (paramChild (c.id, c.stored), nullptr);
        processor.applyStateToParameters (state);
        EXPECT_NEAR (plainValue (processor, c.id), c.expected, 1e-4f) << c.id << " = " << c.stored;
        juce::String problem;
        // Also checks that every other parameter stayed finite and in range after the apply.
        EXPECT_TRUE (parametersInRange (processor, problem)) << problem;
    }
}

TEST (ABSlots, FirstSwitchCopiesTheLiveSoundIntoBothSlots)
{
    OrvantaAudioProcessor processor;
    scrambleParameters (processor);
    const auto before = plainValues (processor);

    HostRecorder host (processor);
    // The first switch stores the live sound as both A and B, so loading B reproduces the same
    // values.
    processor.setABSlot (1);

    EXPECT_EQ (processor.activeABSlot, 1);
    EXPECT_EQ (plainValues (processor), before);
    for (int p = 0; p < numParameters; ++p)
    {
        // Every parameter except meterMode gets one begin/end gesture pair as B is applied;
        // meterMode gets none.
        const int expected = p == meterModeIndex ? 0 : 1;
        EXPECT_EQ (host.count (host.begins, p), expected) << parameterIds[p];
        EXPECT_EQ (host.count (host.ends, p), expected) << parameterIds[p];
    }

    ASSERT_TRUE (processor.abSlots[0].isValid());
    ASSERT_TRUE (processor.abSlots[1].isValid());
    EXPECT_TRUE (processor.abSlots[0].isEquivalentTo (processor.abSlots[1]));
    // ValueTree equality means the same shared object, so equal content held in two separate trees
    // must compare unequal here.
    EXPECT_NE (processor.abSlots[0], processor.abSlots[1]); // two trees, not one shared
}

TEST (ABSlots, SlotNumbersAreClampedAndTheActiveSlotIsANoOp)
{
    OrvantaAudioProcessor processor;
    // Asking for the already active slot 0 does nothing at all.
    processor.setABSlot (0);
    EXPECT_FALSE (processor.abSlots[0].isValid()); // not even the live state was stored

    // Out-of-range slot numbers clamp: 5 becomes 1, and -3 below becomes 0.
    processor.setABSlot (5);
    EXPECT_EQ (processor.activeABSlot, 1);
    setPlain (processor, "gain", 12.0f);
    processor.setABSlot (-3);
    EXPECT_EQ (processor.activeABSlot, 0);
    // Leaving B stored its gain of 12, and returning to A restored the gain of 0 captured on the
    // first switch.
    EXPECT_NEAR (slotValue (processor.abSlots[1], "gain"), 12.0f, 1e-5f);
    EXPECT_EQ (plainValue (processor, "gain"), 0.0f);
}

TEST (ABSlots, SwitchingKeepsTheModifiedFlagTheProgramAndTheUserPreset)
{
    for (bool modified : { false, true })
    {
        OrvantaAudioProcessor processor;
        // Program 3 has a gain of 4.3, which slot A captures on the first switch.
        processor.setCurrentProgram (3);
        processor.setABSlot (1);
        setPlain (processor, "gain", 20.0f); // B now differs from A
        setUserPresetName (processor, "Mine");
        processor.presetModified = modified;

        // Returning to A restores 4.3 but leaves the flag, the program and the user preset name as
        // they were, for both flag values.
        processor.setABSlot (0);
        EXPECT_NEAR (plainValue (processor, "gain"), 4.3f, 1e-4f);
        EXPECT_EQ (processor.presetModified.load(), modified);
        EXPECT_EQ (processor.getCurrentProgram(), 3);
        EXPECT_EQ (userPresetName (processor), "Mine");
    }
}

TEST (ABSlots, CopyThenSwitchBringsBackTheCopiedSound)
{
    OrvantaAudioProcessor processor;
    setPlain (processor, "gain", 3.0f);
    setPlain (processor, "meterMode", 1.0f);
    processor.presetModified = false;

    // Copies the live sound into the inactive slot B without switching, leaving A empty and the
    // flag clear.
    processor.copyToOtherSlot();
    EXPECT_EQ (processor.activeABSlot, 0);
    EXPECT_FALSE (processor.abSlots[0].isValid());
    EXPECT_NEAR (slotValue (processor.abSlots[1], "gain"), 3.0f, 1e-5f);
    EXPECT_EQ (plainValue (processor, "gain"), 3.0f);
    EXPECT_FALSE (processor.presetModified.load());

    setPlain (processor, "gain", 8.0f);
    setPlain (processor, "meterMode", 2.0f);
    processor.setABSlot (1);
    EXPECT_NEAR (plainValue (processor, "gain"), 3.0f, 1e-5f);
    EXPECT_EQ (plainValue (processor, "meterMode"), 2.0f); // never part of a comparison

    processor.setABSlot (0);
    // A was stored when it was left, so it brings back the gain of 8.
    EXPECT_NEAR (plainValue (processor, "gain"), 8.0f, 1e-5f);
}
