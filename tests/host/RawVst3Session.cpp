/*
 * Drives one audio effect instance through raw VST3 calls. The constructor picks the first factory
 * class in the audio effect category, creates its IComponent, initializes it with no host context
 * and queries IAudioProcessor. A test then calls activateMainBuses, arrange, setup, start and
 * process in its host's order. The destructor undoes start and releases both interfaces.
 */
#include "RawVst3Session.h"

#include <cstring>

using namespace Steinberg;

RawVst3Session::RawVst3Session()
{
    if (module.factory == nullptr)
        return;

    for (int32 i = 0; i < module.factory->countClasses(); ++i)
    {
        PClassInfo info {};
        if (module.factory->getClassInfo (i, &info) != kResultOk || std::strcmp (info.category, kVstAudioEffectClass) != 0)
            continue;

        void* object = nullptr;
        // A failed creation ends the search instead of trying a later class, which leaves isReady
        // false.
        if (module.factory->createInstance (info.cid, Vst::IComponent::iid, &object) != kResultOk || object == nullptr)
            return;

        component = static_cast<Vst::IComponent*> (object);
        // If initialize or the query fails, processor is cleared so isReady reports false;
        // component is still terminated and released by the destructor.
        if (component->initialize (nullptr) != kResultOk
            || component->queryInterface (Vst::IAudioProcessor::iid, reinterpret_cast<void**> (&processor)) != kResultOk)
            processor = nullptr;
        return;
    }
}

RawVst3Session::~RawVst3Session()
{
    if (started)
    {
        processor->setProcessing (false);
        component->setActive (false);
    }
    if (processor != nullptr)
        processor->release();
    if (component != nullptr)
    {
        component->terminate();
        component->release();
    }
}

tresult RawVst3Session::activateMainBuses()
{
    const auto input = component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
    const auto output = component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);
    // Reports the input bus result first if it failed; otherwise the output result.
    return input == kResultOk ? output : input;
}

tresult RawVst3Session::arrange (Vst::SpeakerArrangement input, Vst::SpeakerArrangement output)
{
    return processor->setBusArrangements (&input, 1, &output, 1);
}

tresult RawVst3Session::setup (double sampleRate, int maxSamplesPerBlock)
{
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxSamplesPerBlock, sampleRate };
    return processor->setupProcessing (setup);
}

tresult RawVst3Session::start()
{
    const auto active = component->setActive (true);
    // Set even when setActive fails, so the destructor always pairs start with
    // setProcessing(false) and setActive(false).
    started = true;
    const auto processing = processor->setProcessing (true);
    return active == kResultOk ? processing : active;
}

tresult RawVst3Session::process (const std::vector<float*>& inputs, const std::vector<float*>& outputs,
                                 int numSamples, Vst::IParameterChanges* changes)
{
    // Both bus structs live on the stack and point straight at the caller's channel pointers.
    // Channel counts follow the vector sizes, not the arrangement set earlier.
    Vst::AudioBusBuffers in {}, out {};
    in.numChannels = (int32) inputs.size();
    in.channelBuffers32 = const_cast<float**> (inputs.data());
    out.numChannels = (int32) outputs.size();
    out.channelBuffers32 = const_cast<float**> (outputs.data());

    Vst::ProcessData data {};
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;
    // A null changes pointer means the block carries no parameter changes.
    data.inputParameterChanges = changes;
    return processor->process (data);
}
