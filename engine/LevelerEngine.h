#pragma once

#include "engine/EngineParams.h"
#include "engine/Filters.h"
#include "engine/OpticalCell.h"
#include "engine/TubeCurve.h"
#include "engine/TwoChannelOversampler.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

struct OutputStageChannel;
struct OutputStageTubes;
namespace outputpair { struct Stage; struct Tubes; }

// Detector level in dB set by "Peak Reduction": -17 dB at 0, 7 dB at 40, 43 dB at 100.
inline float detectorLevelDb (float peakReduction) noexcept { return peakReduction * 0.6f - 17.0f; }

// The leveler: oversampled feedback detector, optical cells, tube output stage,
// dry/wet mix and the level rider. Used only by the processor's preparation and
// audio callbacks, so it needs no locks.
class LevelerEngine
{
public:
    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    LevelerEngine();
    ~LevelerEngine();

    void prepare (double sampleRate, int blockSize, const EngineParams& newParams);
    void setParameters (const EngineParams& newParams);

    // The oversampling filters' delay in host samples (0 before the first prepare).
    double getLatencyInSamples() const noexcept { return twoChannelOversampler.getLatencyInSamples(); }

    // Forgets the samples held in the up- and down-sampling filters (after a stretch
    // of audio the engine did not see), without allocating.
    void clearOversamplingHistory() noexcept;

    // Levels the first numChannels (1 or 2) channels of a chunk of at most chunkSize samples, in place.
    void processChunk (juce::AudioBuffer<float>& chunk, int numChannels) noexcept
    {
        processChunkWith<EngineMaths> (chunk, numChannels);
    }

    // The same with a chosen form of the per-sample maths (LiteralMaths or FastMaths).
    template <typename Maths>
    void processChunkWith (juce::AudioBuffer<float>& chunk, int numChannels) noexcept;

    // One oversampled sample of the output stage for channel c.
    template <typename Maths = EngineMaths>
    float processOutputStage (int c, float x, float outputGainFactor) noexcept;

    // The level rider's per-sample step: gmin is this sample's smallest cell gain,
    // peak the larger input magnitude before any mid/side matrix.
    void updateRider (float gmin, float peak) noexcept;

    EngineParams params;
    double hostSampleRate = 44100.0;
    double oversampledRate = 88200.0;
    int chunkSize = 0;
    std::array<OpticalCell, 2> cells;
    float feedbackSample[2] {};
    SvfFilter detectorHighPass[2];
    OnePoleFilter emphasisLowPass[2];
    float lastSidechainHz = -1.0f;
    float limitDrive = 1.0f;
    int lastCellType = -1;
    const TubeCurve* driverCurve = nullptr;
    const TubeCurve* tubeCurve = nullptr;
    const TubeCurve* previousTubeCurve = nullptr;
    int lastTubeChoice = -1;
    float tubeDrive = 1.0f;
    float previousTubeDrive = 1.0f;
    float crossfade = 1.0f;
    float crossfadeStep = 0.001f;
    OnePoleFilter driverMillerLowPass[2], tubeMillerLowPass[2], lowSplitLowPass[2];
    SvfFilter outputLowPass[2];
    float dcBlockerInput[2] {}, dcBlockerOutput[2] {};
    float dcBlockerCoeff = 0.999f;
    Smoother outputGain { 0.0f };
    Smoother mixAmount { 0.0f };
    Smoother thresholdDb { 0.0f };
    Smoother emphasisAmount { 0.0f };
    bool riderActive = false;
    float riderThresholdDb = 0.0f;
    float riderAverageGrDb = 0.0f;
    float riderPeak = 0.0f;
    float riderPeakDecay = 0.999f;
    float windowMinGain = 1.0f;
    float riderSlowPeak = 0.0f;
    float riderTime = 0.0f;
    int windowCount = 0;
    float blockMinGain = 1.0f;
    float blockMaxLight = 0.0f;
    // The framework's half-band oversampling, both channels in one pass; also the
    // source of the latency the processor reports.
    TwoChannelOversampler twoChannelOversampler;

private:
    void resetRider() noexcept;
    void engageOrReleaseRider() noexcept;
    void completeRiderWindow() noexcept;

    template <typename Maths, int mode, bool stereo>
    void levelSamples (float* pairs, int numSamples) noexcept;

    OutputStageChannel gatherOutputStage (int c) const noexcept;
    void scatterOutputStage (int c, const OutputStageChannel&) noexcept;
    OutputStageTubes outputStageTubes() const noexcept;
    outputpair::Stage gatherOutputStagePair() const noexcept;
    void scatterOutputStagePair (const outputpair::Stage&, int numChannels) noexcept;
    outputpair::Tubes outputStagePairTubes() const noexcept;

    JUCE_DECLARE_NON_COPYABLE (LevelerEngine)
};
