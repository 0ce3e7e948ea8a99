#include "engine/OrvantaAudioProcessor.h"

#include "engine/CompleteParameterState.h"
#include "engine/ParameterIds.h"
#include "engine/StoredParameterValue.h"
#include "engine/UntrustedXml.h"

namespace
{
    const juce::Identifier presetProperty ("preset"), presetModifiedProperty ("presetModified"),
                           userPresetProperty ("userPreset"), abSlotProperty ("abSlot"),
                           abSlotType ("AB_SLOT"), slotProperty ("slot"),
                           idProperty ("id"), valueProperty ("value");

    // The framework's XML-in-binary block ("VC2!", length, UTF-8 text), read with
    // the framework's own checks; the text is then parsed as untrusted XML.
    std::unique_ptr<juce::XmlElement> readXmlBlock (const void* data, int sizeInBytes)
    {
        constexpr juce::uint32 magic = 0x21324356; // "VC2!"
        if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
            return nullptr;

        const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
        if (length <= 0)
            return nullptr;

        const auto* text = static_cast<const char*> (data) + 8;
        const auto textBytes = juce::jmin (sizeInBytes - 8, length);
        return parseUntrustedXml (juce::String (juce::CharPointer_UTF8 (text), juce::CharPointer_UTF8 (text + textBytes)));
    }

    // The meter's mode is no part of a sound, so applyStateToParameters leaves it
    // alone, but a host state brings it back: set as the parameter tree would set
    // it from its own child, with no gesture and only when it changes.
    void restoreMeterMode (juce::AudioProcessorValueTreeState& parameters, const juce::ValueTree& state)
    {
        auto* parameter = parameters.getParameter (ParameterIds::meterMode);
        const auto child = state.getChildWithProperty (idProperty, juce::String (ParameterIds::meterMode));
        if (parameter == nullptr || ! child.hasProperty (valueProperty))
            return;

        // The parameter's own convertTo0to1 snaps to a choice first, so a stored
        // 1.4 compares as the 1 the parameter may already hold.
        const auto value = parameter->convertTo0to1 (readStoredParameterValue (child.getProperty (valueProperty)));
        if (value != parameter->getValue())
            parameter->setValueNotifyingHost (value);
    }
}

void OrvantaAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = copyPresetState();
    state.setProperty (presetProperty, currentProgram.load(), nullptr);
    state.setProperty (presetModifiedProperty, presetModified.load(), nullptr);
    state.setProperty (userPresetProperty, getCurrentUserPresetName(), nullptr);
    state.setProperty (abSlotProperty, activeABSlot, nullptr);

    // The active slot's content is the live parameters; only the other one is stored.
    const auto otherSlot = 1 - activeABSlot;
    if (abSlots[otherSlot].isValid())
    {
        juce::ValueTree slot (abSlotType);
        slot.setProperty (slotProperty, otherSlot, nullptr);
        slot.appendChild (abSlots[otherSlot].createCopy(), nullptr);
        state.appendChild (slot, nullptr);
    }

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void OrvantaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = readXmlBlock (data, sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase ("PARAMS"))
        return; // anything else is not ours: nothing changes

    auto state = juce::ValueTree::fromXml (*xml);

    abSlots[0] = {};
    abSlots[1] = {};
    activeABSlot = juce::jlimit (0, 1, (int) state.getProperty (abSlotProperty, 0));

    // Visited last to first, so the first slot child in the document wins.
    for (int i = state.getNumChildren(); --i >= 0;)
    {
        const auto child = state.getChild (i);
        if (! child.hasType (abSlotType))
            continue;

        const auto slot = juce::jlimit (0, 1, (int) child.getProperty (slotProperty, 1));
        if (slot != activeABSlot && child.getNumChildren() > 0)
        {
            abSlots[slot] = child.getChild (0).createCopy();
            completeParameterState (abSlots[slot], getParameters());
        }

        state.removeChild (i, nullptr);
    }

    // Left to itself the parameter tree would keep a parameter that the state
    // lacks as a child without "value", and bind a parameter named twice to its
    // last child while every reader takes the first: copies of it would then
    // lose that parameter or its later edits.
    completeParameterState (state, getParameters());
    makeStoredParameterValuesSafe (state);

    // The parameters settle first and the tree takes their values as they now
    // hold them (snapped into their ranges), so the framework, bound to a tree
    // that already agrees with them, has nothing to change. Left to itself it
    // writes back only values that moved a parameter: a stored value that snaps
    // onto the parameter's current one would stay in the tree unsnapped.
    applyStateToParameters (state);
    restoreMeterMode (apvts, state);
    storeParameterValues (state, apvts);

    suppressModified.exchange (true);
    apvts.replaceState (state);
    suppressModified.exchange (false);

    currentProgram.exchange (juce::jlimit (0, getNumPrograms() - 1, (int) state.getProperty (presetProperty, 0)));
    presetModified.exchange ((bool) state.getProperty (presetModifiedProperty, false));

    const juce::ScopedLock lock (userPresetNameLock);
    currentUserPresetName = state.getProperty (userPresetProperty, juce::String()).toString();
}
