/*
 * Defines the factory programs as lists of parameter values in plain units, and applies one of
 * them to the parameter tree. The list is built once, on first use. applyFactoryPreset walks every
 * ranged parameter except meterMode and starts each one from its default. It overrides that
 * default with the preset's value when the preset names the parameter, and then sends the result
 * to the host.
 */
#include "engine/FactoryPresets.h"

#include "engine/ParameterIds.h"

namespace
{
    std::vector<FactoryPreset> makeFactoryPresets()
    {
        using namespace ParameterIds;
        // Values are in each parameter's own units. cellType is a row of cellTypes, so 3.0 is
        // FAST. Emphasis and mix are percent, which makeEngineParams scales by 0.01.
        return {
            { "Default", "", {} },
            { "Lead Vocal", "Vocals",
              { { peakReduction, 52.0f }, { gain, 1.4f }, { cellType, 0.0f }, { outputTube, 0.0f },
                { sidechainHpf, 80.0f }, { emphasis, 20.0f } } },
            { "Smooth Leveler", "Vocals",
              { { peakReduction, 45.0f }, { gain, 1.7f }, { cellType, 1.0f }, { outputTube, 2.0f },
                { sidechainHpf, 60.0f } } },
            { "Rap Upfront", "Vocals",
              { { peakReduction, 50.0f }, { gain, 4.3f }, { limit, 1.0f }, { cellType, 3.0f },
                { outputTube, 0.0f }, { sidechainHpf, 100.0f }, { emphasis, 10.0f } } },
            { "Backing Vocals", "Vocals",
              { { peakReduction, 60.0f }, { gain, 6.6f }, { cellType, 2.0f }, { outputTube, 1.0f },
                { sidechainHpf, 120.0f } } },
            { "Podcast Rider", "Speech",
              { { peakReduction, 50.0f }, { gain, 4.2f }, { cellType, 0.0f }, { outputTube, 1.0f },
                { sidechainHpf, 90.0f }, { target, 6.0f } } },
            { "Broadcast Voice", "Speech",
              { { peakReduction, 55.0f }, { gain, 5.6f }, { limit, 1.0f }, { cellType, 0.0f },
                { outputTube, 3.0f }, { sidechainHpf, 110.0f }, { emphasis, 30.0f } } },
            { "Bass DI", "Instruments",
              { { peakReduction, 55.0f }, { gain, 1.5f }, { cellType, 0.0f }, { outputTube, 2.0f } } },
            { "Acoustic Guitar", "Instruments",
              { { peakReduction, 45.0f }, { gain, 1.8f }, { cellType, 1.0f }, { outputTube, 3.0f },
                { sidechainHpf, 100.0f }, { emphasis, 15.0f } } },
            { "Piano", "Instruments",
              { { peakReduction, 46.0f }, { gain, 1.6f }, { cellType, 2.0f }, { outputTube, 1.0f },
                { stereoMode, 0.0f } } },
            { "Drum Bus Parallel", "Mix",
              { { peakReduction, 75.0f }, { gain, 16.8f }, { limit, 1.0f }, { cellType, 3.0f },
                { outputTube, 5.0f }, { sidechainHpf, 60.0f }, { mix, 35.0f } } },
            { "Mix Bus Glue", "Mix",
              { { peakReduction, 44.0f }, { gain, 1.4f }, { cellType, 1.0f }, { outputTube, 0.0f },
                { sidechainHpf, 120.0f } } },
            { "Wide Mix (M/S)", "Mix",
              { { peakReduction, 38.0f }, { gain, 0.2f }, { cellType, 0.0f }, { outputTube, 3.0f },
                { sidechainHpf, 100.0f }, { stereoMode, 2.0f } } },
        };
    }
}

const std::vector<FactoryPreset>& getFactoryPresets()
{
    // Built on the first call only; every later call and every instance share it.
    static const std::vector<FactoryPreset> presets = makeFactoryPresets();
    return presets;
}

void applyFactoryPreset (juce::AudioProcessorValueTreeState& parameters, const FactoryPreset& preset)
{
    for (auto* parameter : parameters.processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        // Non-ranged parameters and meterMode keep their current values.
        if (ranged == nullptr || ranged->paramID == ParameterIds::meterMode)
            continue;

        // Starts from the normalised default, so any parameter the preset does not name is reset.
        auto normalised = ranged->getDefaultValue();
        const auto& range = ranged->getNormalisableRange();

        // Each named value is snapped to a legal value before normalising. If an id appeared
        // twice, the last one would win.
        for (const auto& [id, value] : preset.values)
            if (ranged->paramID == id)
                normalised = range.convertTo0to1 (range.snapToLegalValue (value));

        // Every parameter is sent, changed or not, so a host sees the whole program.
        ranged->beginChangeGesture();
        // The gesture around the change lets a host record it as one edit. The value sent is the
        // normalised 0..1 form.
        ranged->setValueNotifyingHost (normalised);
        ranged->endChangeGesture();
    }
}
