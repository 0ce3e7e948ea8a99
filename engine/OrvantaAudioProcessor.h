#pragma once

#include "engine/BypassDelay.h"
#include "engine/EngineParams.h"
#include "engine/LevelerEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The plug-in's audio processor: buses, the parameter tree, the engine, the
// preset / A/B state and the meter cells the editor reads.
class OrvantaAudioProcessor : public juce::AudioProcessor,
                              public juce::AudioProcessorValueTreeState::Listener
{
public:
    OrvantaAudioProcessor();
    ~OrvantaAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    // While the host bypasses the processor: the input, delayed by the latency.
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;

    // The engine's snapshot of the raw parameter values, one atomic load each.
    EngineParams makeEngineParams() const;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override; // defined with the editor
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    //==============================================================================
    // Public state: the editor reads several of these directly.
    juce::AudioProcessorValueTreeState apvts;

    std::atomic<int> currentProgram { 0 };
    std::atomic<bool> presetModified { false };
    std::atomic<bool> suppressModified { false };
    std::atomic<bool> prepared { false };

    juce::CriticalSection userPresetNameLock;
    juce::String currentUserPresetName;

    int activeABSlot = 0;
    juce::ValueTree abSlots[2];

    LevelerEngine engine;
    // The dry path of the host's bypass; prepared with the latency, fed by both paths.
    BypassDelay bypassDelay;

    // Meter exchange cells (see MeterCell.h).
    std::atomic<float> outRms { 0.0f };
    std::atomic<float> outPeak { 0.0f };
    std::atomic<float> grDb { 0.0f };
    std::atomic<float> cellLight { 0.0f };
    std::atomic<int> maxBlockSeen { 0 };

    // Raw (denormalised) values of the ten parameters the engine uses.
    std::atomic<float>* peakReductionValue = nullptr;
    std::atomic<float>* gainValue = nullptr;
    std::atomic<float>* limitValue = nullptr;
    std::atomic<float>* cellTypeValue = nullptr;
    std::atomic<float>* outputTubeValue = nullptr;
    std::atomic<float>* sidechainHpfValue = nullptr;
    std::atomic<float>* emphasisValue = nullptr;
    std::atomic<float>* mixValue = nullptr;
    std::atomic<float>* targetValue = nullptr;
    std::atomic<float>* stereoModeValue = nullptr;

    //==============================================================================
    // Factory presets, preset state, A/B comparison and user preset files.

    // setCurrentProgram, then tells the host that the program changed.
    void selectFactoryPreset (int index);

    // The live parameters as a private tree holding only the "PARAM" children.
    juce::ValueTree copyPresetState();
    // Sets every parameter but "meterMode" that the state names, one gesture each.
    void applyStateToParameters (const juce::ValueTree& state);
    void setABSlot (int slot);
    void copyToOtherSlot();
    juce::String getCurrentUserPresetName() const;

    // Documents/Mirt Audio/Orvanta/Presets; may not exist yet.
    juce::File getUserPresetFolder() const;
    // The file a preset name maps to: trimmed, made a legal file name, plus
    // ".orvanta", always directly inside the preset folder. An invalid File when
    // nothing of the name is left. Use it for every name, typed or restored.
    juce::File getUserPresetFile (const juce::String& presetName) const;
    bool saveUserPreset (const juce::String& name);
    bool loadUserPreset (const juce::File& file);
    juce::Array<juce::File> getUserPresetFiles() const;

    // Where the preset folder is rooted instead of the user's documents folder
    // when set; tests point it at a temporary folder.
    juce::File documentsFolderOverride;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvantaAudioProcessor)
};
