/*
 * Keeps preset snapshots and A/B comparison on top of the parameter tree. copyPresetState takes a
 * copy holding only the parameter children. applyStateToParameters pushes a copy back through the
 * host-visible parameters while modification tracking is off. setABSlot stores the sound of the
 * slot being left before it loads the other slot.
 */
#include "engine/OrvantaAudioProcessor.h"

#include "engine/ParameterIds.h"
#include "engine/StoredParameterValue.h"

juce::ValueTree OrvantaAudioProcessor::copyPresetState()
{
    auto state = apvts.copyState();

    // Only the parameters' children belong to a preset; whatever else a restored
    // state brought along stays out.
    static const juce::Identifier idProperty ("id");
    // Counts down so that removing a child never shifts one that has not been visited yet.
    for (int i = state.getNumChildren(); --i >= 0;)
        if (! state.getChild (i).hasProperty (idProperty))
            state.removeChild (i, nullptr);

    return state;
}

void OrvantaAudioProcessor::applyStateToParameters (const juce::ValueTree& state)
{
    static const juce::Identifier idProperty ("id"), valueProperty ("value");

    suppressModified.exchange (true);

    for (auto* parameter : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr || ranged->paramID == ParameterIds::meterMode)
            continue;

        const auto child = state.getChildWithProperty (idProperty, ranged->paramID);
        if (! child.isValid() || ! child.hasProperty (valueProperty))
            continue;

        const auto& range = ranged->getNormalisableRange();
        const auto value = readStoredParameterValue (child.getProperty (valueProperty));

        ranged->beginChangeGesture();
        // The stored value is snapped to the range before it is normalised, so a value that is out
        // of range or off the step still lands on a legal setting.
        ranged->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (value)));
        ranged->endChangeGesture();
    }

    suppressModified.exchange (false);
}

void OrvantaAudioProcessor::setABSlot (int slot)
{
    // Slot numbers are clamped to 0 or 1, and asking for the slot already active does nothing.
    slot = juce::jlimit (0, 1, slot);
    if (slot == activeABSlot)
        return;

    abSlots[activeABSlot] = copyPresetState();

    // The first visit to a slot starts from the sound just left.
    if (! abSlots[slot].isValid())
        abSlots[slot] = abSlots[activeABSlot].createCopy();

    // A switch compares sounds; it neither makes nor clears an edit.
    const auto wasModified = presetModified.load();
    applyStateToParameters (abSlots[slot]);
    presetModified.exchange (wasModified);

    activeABSlot = slot;
}

void OrvantaAudioProcessor::copyToOtherSlot()
{
    // Overwrites the other slot with the live sound. The active slot itself is stored only when it
    // is left.
    abSlots[1 - activeABSlot] = copyPresetState();
}

juce::String OrvantaAudioProcessor::getCurrentUserPresetName() const
{
    const juce::ScopedLock lock (userPresetNameLock);
    return currentUserPresetName;
}
