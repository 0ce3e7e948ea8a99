/*
 * Builds the processor with a stereo input and output by default, creates the parameter tree and
 * keeps pointers to the raw values the engine reads. It also listens to every parameter except
 * meterMode, so that edits mark the preset as modified. parameterChanged is the only place here
 * that sets presetModified. Code that applies parameters in bulk raises suppressModified first, so
 * its own changes are not counted as edits.
 */
#include "engine/OrvantaAudioProcessor.h"

#include "engine/ParameterIds.h"
#include "engine/ParameterLayout.h"

OrvantaAudioProcessor::OrvantaAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "PARAMS", createParameterLayout())
{
    using namespace ParameterIds;
    // Looked up once by ID here, so makeEngineParams can read each value with a single atomic load
    // instead of a lookup.
    peakReductionValue = apvts.getRawParameterValue (peakReduction);
    gainValue          = apvts.getRawParameterValue (gain);
    limitValue         = apvts.getRawParameterValue (limit);
    cellTypeValue      = apvts.getRawParameterValue (cellType);
    outputTubeValue    = apvts.getRawParameterValue (outputTube);
    sidechainHpfValue  = apvts.getRawParameterValue (sidechainHpf);
    emphasisValue      = apvts.getRawParameterValue (emphasis);
    mixValue           = apvts.getRawParameterValue (mix);
    targetValue        = apvts.getRawParameterValue (target);
    stereoModeValue    = apvts.getRawParameterValue (stereoMode);

    // "meterMode" only steers the VU meter, so it never marks a preset modified.
    for (auto* parameter : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (ranged->paramID != meterMode)
                apvts.addParameterListener (ranged->paramID, this);
}

OrvantaAudioProcessor::~OrvantaAudioProcessor() = default;

const juce::String OrvantaAudioProcessor::getName() const { return "Orvanta"; }

void OrvantaAudioProcessor::releaseResources() {}

double OrvantaAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool OrvantaAudioProcessor::acceptsMidi() const { return false; }
bool OrvantaAudioProcessor::producesMidi() const { return false; }
bool OrvantaAudioProcessor::hasEditor() const { return true; }

void OrvantaAudioProcessor::changeProgramName (int, const juce::String&) {}

bool OrvantaAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();

    // Output must be mono or stereo, and input must match it, except that mono may feed stereo.
    // For example, mono in with stereo out passes, but stereo in with mono out fails.
    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    return in == out || (in == juce::AudioChannelSet::mono() && out == juce::AudioChannelSet::stereo());
}

// Called synchronously on whichever thread set the value. While applyStateToParameters holds
// suppressModified up, presetModified is left as it was.
void OrvantaAudioProcessor::parameterChanged (const juce::String&, float)
{
    if (! suppressModified.load())
        presetModified.store (true);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OrvantaAudioProcessor();
}
