#include "engine/LevelerEngine.h"

#include "engine/FloatCompare.h"
#include "engine/LevelRider.h"
#include "engine/OutputStage.h"

namespace
{
    constexpr float invSqrt2 = 0.70710677f;
    constexpr float sidechainOffHz = 20.5f;
    constexpr double hostRateForDoubleOversampling = 70000.0;
}

LevelerEngine::LevelerEngine()
    : driverCurve (getTubeCurve (driverTubeIndex))
{
}

LevelerEngine::~LevelerEngine() = default;

void LevelerEngine::prepare (double sampleRate, int blockSize, const EngineParams& newParams)
{
    hostSampleRate = sampleRate;

    const int order = sampleRate < hostRateForDoubleOversampling ? 2 : 1;
    if (oversampler == nullptr || oversampler->getOversamplingFactor() != ((size_t) 1 << order))
        oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
            2, (size_t) order, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);

    oversampledRate = (double) oversampler->getOversamplingFactor() * sampleRate;
    const double fs = oversampledRate;

    for (auto& cell : cells)
        cell.prepare (fs);

    for (int c = 0; c < 2; ++c)
    {
        detectorHighPass[c].s1 = detectorHighPass[c].s2 = 0.0f;
        emphasisLowPass[c].setCutoff (2500.0, fs);
        emphasisLowPass[c].s = 0.0f;
        lowSplitLowPass[c].setCutoff (90.0, fs);
        lowSplitLowPass[c].s = 0.0f;
        outputLowPass[c].setCutoff (std::min (0.4 * fs, 26000.0), fs, 1.1111112f);
        outputLowPass[c].s1 = outputLowPass[c].s2 = 0.0f;
        driverMillerLowPass[c].setCutoff (driverCurve->millerHz, fs);
        driverMillerLowPass[c].s = 0.0f;
        tubeMillerLowPass[c].s = 0.0f;
        feedbackSample[c] = dcBlockerInput[c] = dcBlockerOutput[c] = 0.0f;
    }

    dcBlockerCoeff = 1.0f - 50.265484f / (float) fs; // 8 Hz corner
    chunkSize = blockSize < 2 ? 1 : blockSize;

    oversampler->reset();
    oversampler->initProcessing ((size_t) chunkSize);

    for (auto* smoother : { &outputGain, &mixAmount, &thresholdDb, &emphasisAmount })
        smoother->reset (fs, 0.05);

    lastTubeChoice = -1;
    previousTubeCurve = nullptr;
    crossfade = 1.0f;
    crossfadeStep = 1.0f / (float) (0.03 * fs);
    lastCellType = -1;
    lastSidechainHz = -1.0f;

    resetRider();
    setParameters (newParams);

    // The first block after a prepare starts at the parameter values: no tube fade, no ramps.
    previousTubeCurve = nullptr;
    crossfade = 1.0f;
    for (auto* smoother : { &outputGain, &mixAmount, &thresholdDb, &emphasisAmount })
        smoother->setCurrentAndTargetValue (smoother->getTargetValue());
}

void LevelerEngine::setParameters (const EngineParams& p)
{
    params = p;
    outputGain.setTargetValue (juce::Decibels::decibelsToGain (p.gainDb));
    mixAmount.setTargetValue (std::clamp (p.mix, 0.0f, 1.0f));
    emphasisAmount.setTargetValue (juce::Decibels::decibelsToGain (12.0f * std::clamp (p.emphasis, 0.0f, 1.0f)) - 1.0f);

    engageOrReleaseRider();
    if (! riderActive)
        thresholdDb.setTargetValue (detectorLevelDb (p.peakReduction));

    if (p.cellType != lastCellType)
    {
        lastCellType = p.cellType;
        for (auto& cell : cells)
            cell.setType (cellTypes[(size_t) std::clamp (p.cellType, 0, (int) cellTypes.size() - 1)]);
    }

    for (auto& cell : cells)
        cell.lightExponent = p.limit ? 10.0f : 5.0f;

    limitDrive = p.limit ? std::pow (10.0f, 0.2f) : 1.0f;

    if (! floatsApproximatelyEqual (p.sidechainHz, lastSidechainHz))
    {
        lastSidechainHz = p.sidechainHz;
        for (auto& filter : detectorHighPass)
            filter.setCutoff (std::max (p.sidechainHz, 20.0f), oversampledRate, 1.4142135f);
    }

    const int tube = std::clamp (p.outputTube, 0, (int) tubeModels.size() - 1);
    if (tube != lastTubeChoice)
    {
        previousTubeCurve = tubeCurve;
        previousTubeDrive = tubeDrive;
        tubeCurve = getTubeCurve (tube);
        lastTubeChoice = tube;
        tubeDrive = (float) std::abs (tubeCurve->bias) * tubeDriveFactors[(size_t) tube];
        crossfade = previousTubeCurve != nullptr ? 0.0f : 1.0f;
        for (auto& filter : tubeMillerLowPass)
            filter.setCutoff (tubeCurve->millerHz, oversampledRate);
    }
}

void LevelerEngine::processChunk (juce::AudioBuffer<float>& chunk, int numChannels) noexcept
{
    juce::dsp::AudioBlock<float> block (chunk.getArrayOfWritePointers(), (size_t) numChannels,
                                        (size_t) chunk.getNumSamples());
    auto up = oversampler->processSamplesUp (block);
    const int n = (int) up.getNumSamples();
    float* x0 = up.getChannelPointer (0);

    if (numChannels < 2)
        levelSamples<StereoMode::link, false> (x0, nullptr, n);
    else if (params.stereoMode == StereoMode::midSide)
        levelSamples<StereoMode::midSide, true> (x0, up.getChannelPointer (1), n);
    else if (params.stereoMode == StereoMode::dual)
        levelSamples<StereoMode::dual, true> (x0, up.getChannelPointer (1), n);
    else
        levelSamples<StereoMode::link, true> (x0, up.getChannelPointer (1), n);

    oversampler->processSamplesDown (block);
}

template <int mode, bool stereo>
void LevelerEngine::levelSamples (float* X0, float* X1, int numSamples) noexcept
{
    const bool highPassOn = lastSidechainHz > sidechainOffHz;

    for (int i = 0; i < numSamples; ++i)
    {
        const float x0 = X0[i];
        const float x1 = stereo ? X1[i] : 0.0f;

        float a = x0, b = x1;
        if constexpr (mode == StereoMode::midSide)
        {
            a = (x1 + x0) * invSqrt2;
            b = (x0 - x1) * invSqrt2;
        }

        const float level = riderActive ? riderThresholdDb : thresholdDb.getNextValue();
        const float drive = juce::Decibels::decibelsToGain (level) * limitDrive;
        const float em = emphasisAmount.getNextValue();

        auto detect = [&] (int c) noexcept
        {
            float s = feedbackSample[c];
            if (highPassOn)
                s = detectorHighPass[c].process (s).hp;
            const float e = emphasisLowPass[c].process (s);
            return ((s - e) * em + s) * drive;
        };

        const float d0 = detect (0);
        const float d1 = stereo ? detect (1) : 0.0f;

        float g0, g1, light;
        if constexpr (mode == StereoMode::link)
        {
            g0 = g1 = cells[0].processSample (std::max (std::abs (d0), std::abs (d1)));
            light = cells[0].currentLight();
        }
        else
        {
            g0 = cells[0].processSample (d0);
            g1 = cells[1].processSample (d1);
            light = std::max (cells[0].currentLight(), cells[1].currentLight());
        }
        blockMaxLight = std::max (blockMaxLight, light);

        a = a * g0;
        b = b * g1;
        feedbackSample[0] = a;
        feedbackSample[1] = b;

        const float gmin = stereo ? std::min (g0, g1) : g0;
        blockMinGain = std::min (blockMinGain, gmin);
        updateRider (gmin, std::max (std::abs (x0), std::abs (x1)));

        float l = a, r = b;
        if constexpr (mode == StereoMode::midSide)
        {
            l = (b + a) * invSqrt2;
            r = (a - b) * invSqrt2;
        }

        const float og = outputGain.getNextValue();
        const float mx = mixAmount.getNextValue();
        X0[i] = (processOutputStage (0, l, og) - x0) * mx + x0;
        if constexpr (stereo)
            X1[i] = (processOutputStage (1, r, og) - x1) * mx + x1;

        if (crossfade < 1.0f)
            crossfade = std::min (crossfade + crossfadeStep, 1.0f);
    }
}
