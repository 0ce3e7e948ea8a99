#pragma once

#include "Vst3Module.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <vector>

// One instance of the module's audio component driven through the raw VST3
// interfaces, below the framework's hosting: a test makes exactly the calls a
// given host makes, in its order, with buffers laid out as that host lays them.
class RawVst3Session
{
public:
    RawVst3Session();
    ~RawVst3Session();

    bool isReady() const { return component != nullptr && processor != nullptr; }

    Steinberg::tresult activateMainBuses();
    Steinberg::tresult arrange (Steinberg::Vst::SpeakerArrangement input, Steinberg::Vst::SpeakerArrangement output);
    Steinberg::tresult setup (double sampleRate, int maxSamplesPerBlock);
    Steinberg::tresult start(); // setActive, then setProcessing

    // One block on the main buses, processed from the host's channel pointers
    // (one pointer per channel the host offers); builds nothing on the heap.
    Steinberg::tresult process (const std::vector<float*>& inputs, const std::vector<float*>& outputs,
                                int numSamples, Steinberg::Vst::IParameterChanges* changes = nullptr);

    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IAudioProcessor* processor = nullptr;

private:
    Vst3Module module;
    bool started = false;
};
