/*
 * Restores four malformed host states into fresh processors, edits "gain", and then takes each one
 * through three actions: switching A/B, a user preset round trip, and a copy to a fresh instance.
 * After each step, expectSound compares the live plain values with the sound the shape should
 * give. expectCompleteStates then checks that the live tree and a freshly written host state, with
 * any AB_SLOT it holds, carry each parameter once and with a value. Each document is built as text
 * from storedSound, so it differs from a well-formed state only in its named fault.
 */
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

using namespace PresetTestSupport;

// Whatever shape a restored state has, every later state is complete: the live
// tree holds each parameter once, with its value, and A/B, user presets and
// the next host state carry every parameter as the user last set it.
namespace
{
    using Values = std::map<juce::String, float>;

    // The stored sound every shape starts from: each parameter away from its default.
    const Values storedSound = { { "peakReduction", 12.3f }, { "gain", -7.5f }, { "limit", 1.0f },
                                 { "cellType", 2.0f }, { "outputTube", 4.0f }, { "sidechainHpf", 333.0f },
                                 { "emphasis", 77.0f }, { "mix", 12.0f }, { "target", 10.5f },
                                 { "stereoMode", 1.0f }, { "meterMode", 2.0f } };

    // Another sound, set while comparing; "meterMode" is never part of a preset.
    const Values otherSound = { { "peakReduction", 55.0f }, { "gain", 3.0f }, { "limit", 0.0f },
                                { "cellType", 1.0f }, { "outputTube", 2.0f }, { "sidechainHpf", 150.0f },
                                { "emphasis", 40.0f }, { "mix", 60.0f }, { "target", 3.0f },
                                { "stereoMode", 2.0f } };

    // The stored -7.5 and the duplicate 25 in the third shape both differ from this value, so the
    // live "gain" shows that the edit, not restored data, is what remains.
    constexpr float editedGain = 22.0f; // set right after the restore

    juce::String param (const juce::String& id, const juce::String& value)
    {
        // Ids and values go in unescaped, so callers pass only plain ids and numbers.
        return "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>";
    }

    // The stored sound as "PARAM" children, one of them left out.
    juce::String storedChildren (const juce::String& without = {})
    {
        juce::String text;
        // Follows parameterIds rather than the map, so children come in the processor's parameter
        // order; storedSound.at throws if a listed id has no stored value.
        for (auto* id : parameterIds)
            if (without != id)
                text << param (id, juce::String (storedSound.at (id)));
        return text;
    }

    Values defaults()
    {
        // A throwaway processor is built only to read each default plain value; shapes() calls
        // this three times, building a new processor each time.
        OrvantaAudioProcessor processor;
        Values values;
        for (auto* id : parameterIds)
            values[id] = defaultPlain (processor, id);
        return values;
    }

    // Takes the map by copy, so the base map stays unchanged and calls can be nested, as shapes()
    // does.
    Values with (Values values, const juce::String& id, float value)
    {
        values[id] = value;
        return values;
    }

    struct Shape
    {
        const char* name;
        juce::String document; // the host state restored into a fresh processor
        Values a;              // the live sound after the restore and the edit of "gain"
        Values b;              // the stored B slot's sound; empty: B starts as a copy of A
    };

    std::vector<Shape> shapes()
    {
        // Every shape expects the stored sound with the edited gain; a missing PARAM, or one
        // without a value, falls back to that parameter's default instead.
        const auto a = with (storedSound, "gain", editedGain);
        // In the third shape the duplicate gain of 25 is hidden by the later edit, but
        // peakReduction and meterMode must keep their first values, 12.3 and 2, not 90 and 1. In
        // the fourth shape, slot 1 holds gain twice and a limit without a value, so B must be the
        // defaults with gain 5: the first duplicate wins and limit keeps its default.
        return {
            { "a parameter missing",
              "<PARAMS>" + storedChildren ("mix") + "</PARAMS>",
              with (a, "mix", defaults().at ("mix")), {} },
            { "a PARAM without value",
              "<PARAMS>" + storedChildren ("emphasis") + "<PARAM id=\"emphasis\"/></PARAMS>",
              with (a, "emphasis", defaults().at ("emphasis")), {} },
            { "an id twice with different values",
              "<PARAMS>" + storedChildren() + param ("gain", "25") + param ("peakReduction", "90")
                  + param ("meterMode", "1") + "</PARAMS>",
              a, {} },
            { "an AB_SLOT holding a partial state",
              "<PARAMS abSlot=\"0\">" + storedChildren() + "<AB_SLOT slot=\"1\"><PARAMS>" + param ("gain", "5")
                  + "<PARAM id=\"limit\"/>" + param ("gain", "6") + "</PARAMS></AB_SLOT></PARAMS>",
              a, with (defaults(), "gain", 5.0f) },
        };
    }

    juce::MemoryBlock stateOf (OrvantaAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    void restore (OrvantaAudioProcessor& processor, const juce::String& xmlText)
    {
        juce::MemoryBlock block;
        // parseXML's result is dereferenced, so xmlText must parse; every shape's document does.
        juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), block);
        // The XML goes through the binary block form that the host state uses, so the restore
        // reads it exactly as it would read a host's data.
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }

    void setSound (OrvantaAudioProcessor& processor, const Values& values)
    {
        // std::map iterates in id order, so parameters are set alphabetically; setPlain takes a C
        // string, hence toRawUTF8.
        for (const auto& [id, value] : values)
            setPlain (processor, id.toRawUTF8(), value);
    }

    void expectSound (OrvantaAudioProcessor& processor, const Values& expected, const char* when)
    {
        // expected.at throws if a map lacks a parameter, which is why otherSound gets meterMode
        // added before it is compared.
        for (auto* id : parameterIds)
            EXPECT_NEAR (plainValue (processor, id), expected.at (id), 1e-3f) << id << ", " << when;
    }

    // Each parameter exactly once, with a "value"; equal to the live value when given.
    void expectComplete (const juce::ValueTree& state, OrvantaAudioProcessor* live, const char* what)
    {
        // Counts matches directly, because getChildWithProperty below returns only the first match
        // and would hide a duplicate.
        for (auto* id : parameterIds)
        {
            int count = 0;
            for (const auto& child : state)
                if (child.getProperty ("id").toString() == id)
                    ++count;
            EXPECT_EQ (count, 1) << id << " in " << what;

            const auto child = state.getChildWithProperty ("id", id);
            EXPECT_TRUE (child.hasProperty ("value")) << id << " in " << what;
            if (live != nullptr)
            {
                // Compared exactly: the stored value must be the live value itself.
                EXPECT_EQ ((float) child.getProperty ("value"), plainValue (*live, id)) << id << " in " << what;
            }
        }
    }

    // The live tree, and every tree a host state written now would hold.
    void expectCompleteStates (OrvantaAudioProcessor& processor, const char* when)
    {
        SCOPED_TRACE (when);
        expectComplete (processor.copyPresetState(), &processor, "the live tree");

        // Unpacks a host state written now, giving the tree a host would hand back on the next
        // restore.
        const auto xml = juce::AudioProcessor::getXmlFromBinary (stateOf (processor).getData(),
                                                                 (int) stateOf (processor).getSize());
        ASSERT_NE (xml, nullptr);
        const auto written = juce::ValueTree::fromXml (*xml);
        expectComplete (written, &processor, "the host state");
        // Only a state with a stored B slot has an AB_SLOT child; its first child is that slot's
        // tree, checked without a live processor because it is not the sound that is playing.
        const auto slot = written.getChildWithName ("AB_SLOT");
        if (slot.isValid())
            expectComplete (slot.getChild (0), nullptr, "the host state's AB_SLOT");
    }
}

TEST (StateCompleteness, EveryRestoredShapeKeepsEveryParameterThroughEveryAction)
{
    enum class Action { switchAB, userPreset, freshInstance };
    const std::pair<Action, const char*> actions[] = { { Action::switchAB, "A -> B -> A" },
                                                       { Action::userPreset, "save then load a user preset" },
                                                       { Action::freshInstance, "getState -> setState on a fresh instance" } };

    for (const auto& shape : shapes())
    {
        // With no stored B, B starts as A; otherwise B is the stored slot with A's meterMode,
        // since meterMode is never part of a preset and does not switch with the slot. For the
        // fourth shape, B becomes the defaults with gain 5 and meterMode 2.
        const auto b = shape.b.empty() ? shape.a : with (shape.b, "meterMode", shape.a.at ("meterMode"));

        for (const auto& [action, actionName] : actions)
        {
            SCOPED_TRACE (juce::String (shape.name) + " x " + actionName);
            // Each run gets its own documents folder and processor, so a preset saved in one run
            // cannot reach the next.
            TemporaryFolder documents;
            OrvantaAudioProcessor processor;
            processor.documentsFolderOverride = documents.folder;
            restore (processor, shape.document);
            setPlain (processor, "gain", editedGain);
            expectSound (processor, shape.a, "after the restore");
            expectCompleteStates (processor, "after the restore");

            switch (action)
            {
                case Action::switchAB:
                    processor.setABSlot (1);
                    expectSound (processor, b, "in B");
                    // otherSound has no meterMode, so B keeps A's meter mode through this edit.
                    setSound (processor, otherSound);
                    processor.setABSlot (0);
                    // A must come back exactly as it was left, so switching away stored all of A,
                    // including the parameters the shape lost or duplicated.
                    expectSound (processor, shape.a, "back in A");
                    expectCompleteStates (processor, "back in A");
                    processor.setABSlot (1);
                    // B must still hold otherSound, so leaving B stored it in full.
                    expectSound (processor, with (otherSound, "meterMode", shape.a.at ("meterMode")), "in B again");
                    break;

                case Action::userPreset:
                {
                    ASSERT_TRUE (processor.saveUserPreset ("Shape"));
                    const auto file = processor.getUserPresetFile ("Shape");
                    const auto saved = juce::ValueTree::fromXml (file.loadFileAsString());
                    expectComplete (saved, &processor, "the saved preset");
                    // The sound is overwritten first so that loading must set every parameter; any
                    // parameter the preset lacked would keep its otherSound value.
                    setSound (processor, otherSound);
                    ASSERT_TRUE (processor.loadUserPreset (file));
                    expectSound (processor, shape.a, "after loading");
                    expectCompleteStates (processor, "after loading");
                    break;
                }

                case Action::freshInstance:
                {
                    OrvantaAudioProcessor fresh;
                    // The state written by the edited processor is restored into an untouched
                    // instance, as a host reopening a session would do.
                    const auto block = stateOf (processor);
                    fresh.setStateInformation (block.getData(), (int) block.getSize());
                    expectSound (fresh, shape.a, "on the fresh instance");
                    expectCompleteStates (fresh, "on the fresh instance");
                    // Switching to B checks that the host state carried slot B as well as A.
                    fresh.setABSlot (1);
                    expectSound (fresh, b, "in B on the fresh instance");
                    break;
                }
            }
        }
    }
}
