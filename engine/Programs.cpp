/*
 * Maps the host's program interface onto the factory preset list. setCurrentProgram applies a
 * preset with modification tracking suppressed, then stores the index and clears both the modified
 * flag and any user preset name. selectFactoryPreset does the same and also tells the host that
 * the program changed.
 */
#include "engine/OrvantaAudioProcessor.h"

#include "engine/FactoryPresets.h"

int OrvantaAudioProcessor::getNumPrograms()
{
    return (int) getFactoryPresets().size();
}

int OrvantaAudioProcessor::getCurrentProgram()
{
    return currentProgram.load();
}

void OrvantaAudioProcessor::setCurrentProgram (int index)
{
    const auto& presets = getFactoryPresets();
    // Casting through unsigned turns a negative index into a huge value, so this one comparison
    // rejects both -1 and any index past the end.
    if ((size_t) (unsigned int) index >= presets.size())
        return;

    // The program's own parameter writes must not count as user edits.
    suppressModified.exchange (true);
    applyFactoryPreset (apvts, presets[(size_t) index]);
    suppressModified.exchange (false);
    currentProgram.exchange (index);
    presetModified.exchange (false);

    const juce::ScopedLock lock (userPresetNameLock);
    currentUserPresetName = {};
}

const juce::String OrvantaAudioProcessor::getProgramName (int index)
{
    const auto& presets = getFactoryPresets();
    if ((size_t) (unsigned int) index >= presets.size())
        return {};
    return presets[(size_t) index].name;
}

void OrvantaAudioProcessor::selectFactoryPreset (int index)
{
    setCurrentProgram (index);
    updateHostDisplay (ChangeDetails().withProgramChanged (true));
}
