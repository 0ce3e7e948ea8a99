#include "engine/LevelerEngine.h"

#include "engine/FloatCompare.h"
#include "engine/LevelRider.h"
#include "engine/OutputStage.h"

#include <limits>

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

    chunkSize = blockSize < 2 ? 1 : blockSize;
    twoChannelOversampler.prepare (sampleRate < hostRateForDoubleOversampling ? 2 : 1, chunkSize);
    oversampledRate = (double) twoChannelOversampler.getFactor() * sampleRate;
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

void LevelerEngine::clearOversamplingHistory() noexcept
{
    twoChannelOversampler.reset();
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

template <typename Maths>
void LevelerEngine::processChunkWith (juce::AudioBuffer<float>& chunk, int numChannels) noexcept
{
    const int numSamples = chunk.getNumSamples();
    float* pairs = twoChannelOversampler.processUp (chunk.getArrayOfReadPointers(), numChannels, numSamples);
    const int n = numSamples * twoChannelOversampler.getFactor();

    if (numChannels < 2)
        levelSamples<Maths, StereoMode::link, false> (pairs, n);
    else if (params.stereoMode == StereoMode::midSide)
        levelSamples<Maths, StereoMode::midSide, true> (pairs, n);
    else if (params.stereoMode == StereoMode::dual)
        levelSamples<Maths, StereoMode::dual, true> (pairs, n);
    else
        levelSamples<Maths, StereoMode::link, true> (pairs, n);

    twoChannelOversampler.processDown (chunk.getArrayOfWritePointers(), numChannels, numSamples);
}

// The detector, cells and rider form a serial feedback loop: each sample's gain
// needs the previous sample's result. The output stage of a sample needs only
// that sample's levelled value, so it runs a few samples behind, one step per
// iteration (driver one sample behind, output tube two, low-band tanh three, the
// rest four), for both channels at once. Each step's input is then ready when
// an iteration starts, and the processor works on all of them while the loop
// waits for the feedback chain. Every sample still sees exactly the operations
// of the straightforward order.
template <typename Maths, int mode, bool stereo>
void LevelerEngine::levelSamples (float* __restrict pairs, int numSamples) noexcept
{
    // Local copies stay in registers across the loop; written back at the end.
    auto cell0 = cells[0], cell1 = cells[1];
    auto highPass0 = detectorHighPass[0], highPass1 = detectorHighPass[1];
    auto emphasis0 = emphasisLowPass[0], emphasis1 = emphasisLowPass[1];
    auto threshold = thresholdDb, emphasis = emphasisAmount, gain = outputGain, mix = mixAmount;
    float feedback0 = feedbackSample[0], feedback1 = feedbackSample[1];
    float minGain = blockMinGain, maxLight = blockMaxLight;
    auto stage = gatherOutputStagePair();
    const auto tubes = outputStagePairTubes();
    float fade = crossfade;
    const float fadeStep = crossfadeStep;

    // Sample j's two channels between the steps, and its output gain and mix,
    // live in slot j % 8 until its last step four iterations later.
    constexpr int lag = 4, slots = 8;
    __m128 w[slots] {}, band[slots] {}, bandTanh[slots] {};
    float gains[slots] {}, mixes[slots] {};
    const bool highPassOn = lastSidechainHz > sidechainOffHz;
    const float extraDrive = limitDrive;

    // The level only moves while ramping or at the end of a rider window.
    float cachedLevel = std::numeric_limits<float>::quiet_NaN();
    float levelGain = 0.0f;

    for (int i = 0; i < numSamples + lag; ++i)
    {
        if (i < numSamples)
        {
            const float x0 = pairs[2 * i];
            const float x1 = stereo ? pairs[2 * i + 1] : 0.0f;

            float a = x0, b = x1;
            if constexpr (mode == StereoMode::midSide)
            {
                a = (x1 + x0) * invSqrt2;
                b = (x0 - x1) * invSqrt2;
            }

            const float level = riderActive ? riderThresholdDb : threshold.getNextValue();
            if (! (level == cachedLevel))
            {
                cachedLevel = level;
                levelGain = juce::Decibels::decibelsToGain (level);
            }
            const float drive = levelGain * extraDrive;
            const float em = emphasis.getNextValue();

            // Without emphasis the band split drops out of the sum ((s - e) * 0 + s is
            // s, up to the sign of a zero, which the cells' rectifier ignores), so
            // the feedback chain need not wait for it; its state still runs.
            auto detect = [&] (float s, SvfFilter& highPass, OnePoleFilter& split) noexcept
            {
                if (highPassOn)
                    s = highPass.process (s).hp;
                const float e = split.process (s);
                return (em == 0.0f ? s : (s - e) * em + s) * drive;
            };

            const float d0 = detect (feedback0, highPass0, emphasis0);
            const float d1 = stereo ? detect (feedback1, highPass1, emphasis1) : 0.0f;

            float g0, g1, light;
            if constexpr (mode == StereoMode::link)
            {
                g0 = g1 = cell0.template processSample<Maths> (std::max (std::abs (d0), std::abs (d1)));
                light = cell0.light;
            }
            else
            {
                g0 = cell0.template processSample<Maths> (d0);
                g1 = cell1.template processSample<Maths> (d1);
                light = std::max (cell0.light, cell1.light);
            }
            maxLight = std::max (maxLight, light);

            a = a * g0;
            b = b * g1;
            feedback0 = a;
            feedback1 = b;

            const float gmin = stereo ? std::min (g0, g1) : g0;
            minGain = std::min (minGain, gmin);
            updateRider (gmin, std::max (std::abs (x0), std::abs (x1)));

            if constexpr (mode == StereoMode::midSide)
                w[i % slots] = outputpair::pairOf ((b + a) * invSqrt2, (a - b) * invSqrt2);
            else
                w[i % slots] = outputpair::pairOf (a, b);

            gains[i % slots] = gain.getNextValue();
            mixes[i % slots] = mix.getNextValue();
        }

        if (const int j = i - 1; j >= 0 && j < numSamples)
            w[j % slots] = outputpair::driverStep (stage, tubes, w[j % slots], gains[j % slots]);

        if (const int j = i - 2; j >= 0 && j < numSamples)
        {
            w[j % slots] = outputpair::tubeStep (stage, tubes, fade, w[j % slots]);
            if (fade < 1.0f)
                fade = std::min (fade + fadeStep, 1.0f);
        }

        if (const int j = i - 3; j >= 0 && j < numSamples)
            bandTanh[j % slots] = outputpair::lowBandStep<Maths> (stage, w[j % slots], band[j % slots]);

        if (const int j = i - lag; j >= 0)
        {
            // Both channels are written; a mono chunk's second one is never read back.
            auto* pair = reinterpret_cast<__m64*> (pairs + 2 * j);
            const __m128 x = _mm_loadl_pi (_mm_setzero_ps(), pair);
            const __m128 out = outputpair::finishStep (stage, tubes, w[j % slots], band[j % slots], bandTanh[j % slots]);
            _mm_storel_pi (pair, _mm_add_ps (_mm_mul_ps (_mm_sub_ps (out, x), outputpair::both (mixes[j % slots])), x));
        }
    }

    cells[0] = cell0;
    cells[1] = cell1;
    detectorHighPass[0] = highPass0;
    detectorHighPass[1] = highPass1;
    emphasisLowPass[0] = emphasis0;
    emphasisLowPass[1] = emphasis1;
    thresholdDb = threshold;
    emphasisAmount = emphasis;
    outputGain = gain;
    mixAmount = mix;
    feedbackSample[0] = feedback0;
    feedbackSample[1] = feedback1;
    blockMinGain = minGain;
    blockMaxLight = maxLight;
    scatterOutputStagePair (stage, stereo ? 2 : 1);
    crossfade = fade;
}

template void LevelerEngine::processChunkWith<LiteralMaths> (juce::AudioBuffer<float>&, int) noexcept;
template void LevelerEngine::processChunkWith<FastMaths> (juce::AudioBuffer<float>&, int) noexcept;
