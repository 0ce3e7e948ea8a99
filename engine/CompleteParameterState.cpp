/*
 * Brings stored parameter states into shape. completeParameterState leaves one child per ranged
 * parameter and fills in any missing value with the default. storeParameterValues then writes the
 * current plain values into those children.
 */
#include "engine/CompleteParameterState.h"

namespace
{
    const juce::Identifier idProperty ("id"), valueProperty ("value"), parameterType ("PARAM");

    // As the readers look a parameter up: the "id" compared as text.
    bool names (const juce::ValueTree& child, const juce::var& id)
    {
        return child.getProperty (idProperty) == id;
    }
}

void completeParameterState (juce::ValueTree& state, const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    for (auto* parameter : parameters)
    {
        // Only ranged parameters have a paramID and a plain-unit default, so every other parameter
        // is skipped.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        const juce::var id (ranged->paramID);
        // The default is converted to the parameter's own units, the same units
        // storeParameterValues writes.
        const auto defaultValue = ranged->convertFrom0to1 (ranged->getDefaultValue());

        juce::ValueTree first;
        for (int i = 0; i < state.getNumChildren(); ++i)
        {
            const auto child = state.getChild (i);
            if (! names (child, id))
                continue;

            // Removing a child shifts the later ones down, so i steps back and the next child is
            // checked at the same index.
            if (first.isValid())
                state.removeChild (i--, nullptr);
            else
                first = child;
        }

        if (! first.isValid())
        {
            first = juce::ValueTree (parameterType);
            first.setProperty (idProperty, id, nullptr);
            state.appendChild (first, nullptr);
        }

        if (! first.hasProperty (valueProperty))
            first.setProperty (valueProperty, defaultValue, nullptr);
    }
}

void storeParameterValues (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters)
{
    // Children whose id names no parameter are left unchanged.
    for (auto child : state)
        if (auto* value = parameters.getRawParameterValue (child.getProperty (idProperty).toString()))
            child.setProperty (valueProperty, value->load(), nullptr);
}
