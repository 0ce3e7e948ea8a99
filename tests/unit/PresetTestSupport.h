/*
 * Shared helpers for the processor tests: they read and set parameters in plain units, capture
 * every preset-related piece of state, check ranges, record host notifications and provide a
 * temporary folder. Snapshot::of gathers everything a rejected input must leave unchanged, so a
 * single equality check covers it. HostRecorder counts notifications per parameter index.
 * TemporaryFolder creates a directory on construction and deletes it on destruction.
 */
#pragma once

#include "engine/OrvantaAudioProcessor.h"

#include <map>
#include <vector>

// Shared by the preset, A/B, user preset and host state tests.
namespace PresetTestSupport
{
    // Every parameter id the helpers visit, in the order Snapshot and plainValues store them;
    // numParameters must stay equal to its length.
    inline const char* const parameterIds[] = { "peakReduction", "gain", "limit", "cellType", "outputTube",
                                                "sidechainHpf", "emphasis", "mix", "target", "stereoMode",
                                                "meterMode" };
    constexpr int numParameters = 11;
    // The parameter index of meterMode, used where meterMode is expected to receive no gestures.
    constexpr int meterModeIndex = 10;

    inline juce::RangedAudioParameter& parameter (OrvantaAudioProcessor& processor, const char* id)
    {
        // Precondition: id names an existing parameter, because the returned pointer is
        // dereferenced.
        return *processor.apvts.getParameter (id);
    }

    inline float plainValue (OrvantaAudioProcessor& processor, const char* id)
    {
        // Reads the plain-unit value the state keeps for the parameter, not its 0..1 value.
        return processor.apvts.getRawParameterValue (id)->load();
    }

    inline void setPlain (OrvantaAudioProcessor& processor, const char* id, float value)
    {
        auto& p = parameter (processor, id);
        // Converts the plain value to 0..1 and notifies, so listeners and the processor's modified
        // tracking see it like a host change.
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    inline float defaultPlain (OrvantaAudioProcessor& processor, const char* id)
    {
        auto& p = parameter (processor, id);
        // getDefaultValue is normalised, so it is converted back to plain units.
        return p.convertFrom0to1 (p.getDefaultValue());
    }

    inline std::vector<float> plainValues (OrvantaAudioProcessor& processor)
    {
        std::vector<float> values;
        for (auto* id : parameterIds)
            values.push_back (plainValue (processor, id));
        return values;
    }

    // Moves every parameter, "meterMode" included, away from its default and from
    // every factory preset.
    inline void scrambleParameters (OrvantaAudioProcessor& processor)
    {
        const std::pair<const char*, float> values[] = {
            { "peakReduction", 12.3f }, { "gain", -7.5f }, { "limit", 1.0f }, { "cellType", 2.0f },
            { "outputTube", 4.0f },     { "sidechainHpf", 333.0f }, { "emphasis", 77.0f }, { "mix", 12.0f },
            { "target", 10.5f },        { "stereoMode", 1.0f }, { "meterMode", 2.0f } };
        for (const auto& [id, value] : values)
            setPlain (processor, id, value);
    }

    inline juce::String userPresetName (OrvantaAudioProcessor& processor)
    {
        return processor.getCurrentUserPresetName();
    }

    inline void setUserPresetName (OrvantaAudioProcessor& processor, const juce::String& name)
    {
        // Writes the field directly under the processor's lock, bypassing any save or load path.
        const juce::ScopedLock lock (processor.userPresetNameLock);
        processor.currentUserPresetName = name;
    }

    inline juce::String slotText (const juce::ValueTree& slot)
    {
        // An empty slot renders as a fixed marker, so an empty slot and a filled one never compare
        // equal.
        return slot.isValid() ? slot.toXmlString() : juce::String ("<empty>");
    }

    // Everything a rejected input must leave alone.
    struct Snapshot
    {
        std::vector<float> normalised, plain;
        juce::String liveTree, slotA, slotB, userPreset;
        // -1 is the value left when nothing has been filled in yet.
        int program = -1, activeSlot = -1;
        bool modified = false;

        // Stores normalised and plain values plus the XML text of the live tree and both slots, so
        // the comparison catches a change anywhere in them.
        static Snapshot of (OrvantaAudioProcessor& processor)
        {
            Snapshot s;
            for (auto* id : parameterIds)
            {
                s.normalised.push_back (parameter (processor, id).getValue());
                s.plain.push_back (plainValue (processor, id));
            }
            s.liveTree = processor.apvts.copyState().toXmlString();
            s.slotA = slotText (processor.abSlots[0]);
            s.slotB = slotText (processor.abSlots[1]);
            s.userPreset = processor.getCurrentUserPresetName();
            s.program = processor.getCurrentProgram();
            s.activeSlot = processor.activeABSlot;
            s.modified = processor.presetModified.load();
            return s;
        }

        bool operator== (const Snapshot& o) const
        {
            return normalised == o.normalised && plain == o.plain && liveTree == o.liveTree && slotA == o.slotA
                   && slotB == o.slotB && userPreset == o.userPreset && program == o.program
                   && activeSlot == o.activeSlot && modified == o.modified;
        }
    };

    // True when every parameter holds a finite value inside its range.
    inline bool parametersInRange (OrvantaAudioProcessor& processor, juce::String& problem)
    {
        for (auto* id : parameterIds)
        {
            auto& p = parameter (processor, id);
            const auto normalised = p.getValue();
            const auto plain = plainValue (processor, id);
            const auto& range = p.getNormalisableRange();
            // The tests are negated in-range checks, so NaN, which fails every comparison, is
            // reported as a problem.
            if (! (normalised >= 0.0f && normalised <= 1.0f) || ! (plain >= range.start && plain <= range.end))
            {
                problem = juce::String (id) + " normalised " + juce::String (normalised) + " plain " + juce::String (plain);
                return false;
            }
        }
        return true;
    }

    // Counts what the processor tells its listeners (a host's view of it).
    struct HostRecorder : juce::AudioProcessorListener
    {
        // Registers on construction and unregisters on destruction, so it must not outlive the
        // processor.
        explicit HostRecorder (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
        ~HostRecorder() override { processor.removeListener (this); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            ++changes[index];
            lastValues[index] = value;
            if (! (value >= 0.0f && value <= 1.0f))
                ++valuesOutOfRange;
        }
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
        {
            ++begins[index];
            // A begin while the same index is still open counts as a nested gesture.
            if (open.count (index) != 0 && open[index])
                ++nestedGestures;
            open[index] = true;
        }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
        {
            ++ends[index];
            open[index] = false;
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            displayUpdates.push_back (details);
        }

        int count (const std::map<int, int>& m, int index) const
        {
            // Looks up without inserting and returns 0 for an index never heard.
            const auto it = m.find (index);
            return it == m.end() ? 0 : it->second;
        }

        bool nothingHeard() const { return begins.empty() && ends.empty() && changes.empty(); }

        juce::AudioProcessor& processor;
        std::map<int, int> begins, ends, changes;
        std::map<int, float> lastValues; // the last value heard of each parameter
        std::map<int, bool> open;
        int nestedGestures = 0, valuesOutOfRange = 0;
        std::vector<ChangeDetails> displayUpdates;
    };

    // A fresh folder under the system's temporary folder, removed afterwards.
    struct TemporaryFolder
    {
        // createTempFile gives an unused name under the temporary folder, which is then made a
        // directory; the destructor removes it with all its contents.
        TemporaryFolder() : folder (juce::File::createTempFile ("orvanta-test"))
        {
            folder.createDirectory();
        }
        ~TemporaryFolder() { folder.deleteRecursively(); }

        juce::File folder;
    };
}
