/*
 * Drives the processor through whole host blocks and checks what the block wrapper adds around the
 * engine. Raw parameter values are turned into an EngineParams snapshot, unusable input samples
 * are cleaned, and long blocks are cut into chunks. Latency changes reach listeners, bypass
 * empties the oversampling filters, and mono input is spread to both outputs. Meter cells collect
 * each block's readings until they are read. Every test builds its own processor, and a
 * processBlock call before prepareToPlay leaves the buffer as it was.
 */
#include "EngineTestSignals.h"

#include "engine/MeterCell.h"
#include "engine/OrvantaAudioProcessor.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

using namespace EngineTest;

namespace
{
    // Sets a parameter in its own units, such as -3.5 dB for gain; convertTo0to1 maps that value
    // into the normalised range that setValueNotifyingHost expects.
    void setRaw (OrvantaAudioProcessor& processor, const char* id, float value)
    {
        auto* parameter = processor.apvts.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Copies both vectors into a new two-channel buffer whose length comes from left, so right
    // must be at least as long.
    juce::AudioBuffer<float> stereoBuffer (const std::vector<float>& left, const std::vector<float>& right)
    {
        juce::AudioBuffer<float> buffer (2, (int) left.size());
        buffer.copyFrom (0, 0, left.data(), (int) left.size());
        buffer.copyFrom (1, 0, right.data(), (int) right.size());
        return buffer;
    }

    // Counts only the notifications whose details flag a latency change; parameter changes and
    // other processor changes are ignored.
    struct LatencyCounter : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            if (details.latencyChanged)
                ++changes;
        }
        int changes = 0;
    };
}

// The defaults are 40 peak reduction, 20 Hz sidechain, full mix, 0 dB target and limit off. A mix
// of 35 must become 0.35 and an emphasis of 50 must become 0.5, so percent parameters arrive as
// fractions.
TEST (BlockProcessing, EngineParamsFromRawValues)
{
    OrvantaAudioProcessor processor;
    auto p = processor.makeEngineParams();
    EXPECT_EQ (p.peakReduction, 40.0f);
    EXPECT_EQ (p.sidechainHz, 20.0f);
    EXPECT_EQ (p.mix, 1.0f);
    EXPECT_EQ (p.targetDb, 0.0f);
    EXPECT_FALSE (p.limit);

    setRaw (processor, "target", 0.5f);
    setRaw (processor, "mix", 35.0f);
    setRaw (processor, "limit", 1.0f);
    setRaw (processor, "outputTube", 3.0f);
    setRaw (processor, "stereoMode", 2.0f);
    setRaw (processor, "emphasis", 50.0f);
    setRaw (processor, "gain", -3.5f);
    const auto before = processor.makeEngineParams();
    EXPECT_EQ (before.targetDb, 0.5f);
    EXPECT_NEAR (before.mix, 0.35f, 1e-6f);
    EXPECT_TRUE (before.limit);
    EXPECT_EQ (before.outputTube, 3);
    EXPECT_EQ (before.stereoMode, 2);
    EXPECT_EQ (before.emphasis, 0.5f);
    EXPECT_NEAR (before.gainDb, -3.5f, 1e-5f);

    // meterMode must leave every engine field as it was, so changing it cannot disturb the audio
    // path.
    setRaw (processor, "meterMode", 2.0f);
    const auto after = processor.makeEngineParams();
    // Field by field: the struct's padding bytes hold no defined value.
    const auto fields = [] (const EngineParams& e)
    {
        return std::make_tuple (e.peakReduction, e.gainDb, e.limit, e.cellType, e.outputTube, e.sidechainHz,
                                e.emphasis, e.mix, e.targetDb, e.stereoMode);
    };
    EXPECT_EQ (fields (before), fields (after));
}

// Even with +12 dB of gain and full emphasis, digital silence must come out as exact zeros for 100
// blocks, with no gain reduction and no output peak metered.
TEST (BlockProcessing, ZerosInGiveExactlyZerosOut)
{
    OrvantaAudioProcessor processor;
    setRaw (processor, "gain", 12.0f);
    setRaw (processor, "emphasis", 100.0f);
    processor.prepareToPlay (48000.0, 480);
    juce::AudioBuffer<float> buffer (2, 480);
    juce::MidiBuffer midi;
    for (int block = 0; block < 100; ++block)
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 480; ++i)
                ASSERT_EQ (buffer.getSample (c, i), 0.0f);
    }
    EXPECT_EQ (takeAndReset (processor.grDb), 0.0f);
    EXPECT_EQ (takeAndReset (processor.outPeak), 0.0f);
}

// The expected cleaning is traced in the vectors below: NaN and both infinities become 0, and
// finite values are clamped to ±1000, so 5000 gives 1000 and -1e30 gives -1000.
TEST (BlockProcessing, UnusableSamplesAreCleanedBeforeTheEngine)
{
    // A block holding the cleaned values must come out identical, and so must
    // the blocks after it.
    auto run = [] (std::vector<float> samples)
    {
        // Each run uses a fresh processor, so any difference between the two runs can only come
        // from the first block.
        OrvantaAudioProcessor processor;
        processor.prepareToPlay (48000.0, 256);
        juce::MidiBuffer midi;
        auto buffer = stereoBuffer (samples, samples);
        processor.processBlock (buffer, midi);
        // Keeps the left channel of the first block, then appends three steady 0.1 blocks so that
        // state left behind by the first block would show in the comparison.
        std::vector<float> out (buffer.getReadPointer (0), buffer.getReadPointer (0) + 256);
        for (int block = 0; block < 3; ++block)
        {
            juce::AudioBuffer<float> next (2, 256);
            for (int i = 0; i < 256; ++i)
                next.setSample (0, i, 0.1f), next.setSample (1, i, 0.1f);
            processor.processBlock (next, midi);
            for (int i = 0; i < 256; ++i)
                out.push_back (next.getSample (0, i));
        }
        return out;
    };

    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> hostile (256, 0.1f), cleaned (256, 0.1f);
    hostile[10] = std::numeric_limits<float>::quiet_NaN(); cleaned[10] = 0.0f;
    hostile[20] = inf;                                     cleaned[20] = 0.0f;
    hostile[30] = -inf;                                    cleaned[30] = 0.0f;
    hostile[40] = 5000.0f;                                 cleaned[40] = 1000.0f;
    hostile[50] = -1.0e30f;                                cleaned[50] = -1000.0f;
    // Compares all 1024 left-channel samples of the two runs exactly.
    EXPECT_EQ (run (hostile), run (cleaned));

    // With the engine running, the following blocks stay finite and bounded.
    OrvantaAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    juce::MidiBuffer midi;
    auto buffer = stereoBuffer (hostile, hostile);
    processor.processBlock (buffer, midi);
    // Twenty blocks of ±0.1 follow the hostile block, and every output sample must be finite and
    // below 10 in magnitude.
    for (int block = 0; block < 20; ++block)
    {
        auto next = stereoBuffer (std::vector<float> (256, 0.1f), std::vector<float> (256, -0.1f));
        processor.processBlock (next, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                ASSERT_TRUE (std::isfinite (next.getSample (c, i)) && std::abs (next.getSample (c, i)) < 10.0f);
    }
}

TEST (BlockProcessing, LongHostBlocksRunInChunks)
{
    // The same noise and sine feed both processors: 8192 samples make four host blocks of 2048 or
    // sixteen of 512.
    const auto left = pinkishNoise (2048 * 4, -10.0f, 3);
    const auto right = sine (48000.0, 997.0, 0.5f, 2048 * 4);
    juce::MidiBuffer midi;

    OrvantaAudioProcessor large;
    large.prepareToPlay (48000.0, 512);
    auto whole = stereoBuffer (left, right);
    for (int start = 0; start < whole.getNumSamples(); start += 2048)
    {
        // This buffer refers to the samples of whole instead of copying them, so processing writes
        // its result back into whole at offset start.
        juce::AudioBuffer<float> block (whole.getArrayOfWritePointers(), 2, start, 2048);
        large.processBlock (block, midi);
    }
    // The processor records the largest block it was handed, even though it was prepared for 512.
    EXPECT_EQ (large.maxBlockSeen.load(), 2048);

    // The same audio in host blocks of 512 gives the same result: each long block
    // was four chunks of 512 with parameters read once per block.
    OrvantaAudioProcessor small;
    small.prepareToPlay (48000.0, 512);
    auto reference = stereoBuffer (left, right);
    for (int start = 0; start < reference.getNumSamples(); start += 512)
    {
        juce::AudioBuffer<float> block (reference.getArrayOfWritePointers(), 2, start, 512);
        small.processBlock (block, midi);
    }
    // Uses exact float equality on both channels, so even rounding differences between the two
    // ways of cutting the audio would fail.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < whole.getNumSamples(); ++i)
            ASSERT_EQ (whole.getSample (c, i), reference.getSample (c, i)) << c << " " << i;
}

// The steps expect a latency of 4 samples at 44100, 48000 and 69999 Hz and of 3 at 96000 and
// 192000 Hz. The count rises only when the reported value differs: the first prepare counts once,
// repeated 4s add nothing, the step to 3 adds one, and the return to 48000 makes three.
TEST (BlockProcessing, LatencyIsReportedWhenItChanges)
{
    OrvantaAudioProcessor processor;
    LatencyCounter counter;
    processor.addListener (&counter);

    struct Step { double rate; int latency; int changes; };
    const Step steps[] = {
        { 48000.0, 4, 1 }, { 48000.0, 4, 1 }, { 44100.0, 4, 1 }, { 69999.0, 4, 1 },
        { 96000.0, 3, 2 }, { 192000.0, 3, 2 }, { 48000.0, 4, 3 },
    };
    for (const auto& s : steps)
    {
        processor.prepareToPlay (s.rate, 512);
        EXPECT_EQ (processor.getLatencySamples(), s.latency) << s.rate;
        EXPECT_EQ (counter.changes, s.changes) << s.rate;
    }
    // The engine's own latency is fractional, about 4.43 samples at 48000 Hz, while
    // getLatencySamples reports a whole number.
    EXPECT_NEAR (processor.engine.getLatencyInSamples(), 4.43, 0.01);
    processor.removeListener (&counter);
}

// Bypass starts its own delay line, so what the oversampling filters hold must
// not play again when processing resumes.
TEST (BlockProcessing, BypassClearsTheOversamplingFilters)
{
    OrvantaAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    juce::MidiBuffer midi;
    auto loud = stereoBuffer (pinkishNoise (256, -6.0f, 9), sine (48000.0, 440.0, 0.9f, 256));
    processor.processBlock (loud, midi);
    auto bypassed = stereoBuffer (std::vector<float> (256, 0.0f), std::vector<float> (256, 0.0f));
    processor.processBlockBypassed (bypassed, midi);

    // After the bypassed block, zeros sent up and down through the oversampler must stay exact
    // zeros at both stages; anything the filters still held from the loud block would ring into
    // these values.
    std::vector<float> left (256, 0.0f), right (256, 0.0f);
    float* channels[] = { left.data(), right.data() };
    auto& oversampler = processor.engine.twoChannelOversampler;
    const float* pairs = oversampler.processUp (channels, 2, 256);
    // The upsampled buffer holds 2 channels × 256 samples × the oversampling factor values.
    for (int i = 0; i < 2 * 256 * oversampler.getFactor(); ++i)
        ASSERT_EQ (pairs[i], 0.0f) << i;
    oversampler.processDown (channels, 2, 256);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (std::abs (left[(size_t) i]) + std::abs (right[(size_t) i]), 0.0f) << i;
}

// With a mono input bus and a stereo output, channel 1 starts as zeros and must end up equal to
// channel 0, sample for sample, in every block.
TEST (BlockProcessing, MonoInputFeedsBothOutputs)
{
    OrvantaAudioProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (processor.setBusesLayout (layout));
    processor.prepareToPlay (44100.0, 300);

    juce::MidiBuffer midi;
    const auto tone = sine (44100.0, 220.0, 0.6f, 300);
    for (int block = 0; block < 20; ++block)
    {
        auto buffer = stereoBuffer (tone, std::vector<float> (300, 0.0f));
        processor.processBlock (buffer, midi);
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i));
    }
    // A peak above 0.1 shows the tone really came through, instead of both channels matching
    // because both are silent.
    EXPECT_GT (takeAndReset (processor.outPeak), 0.1f);
}

// Each meter cell must hold the extreme over all blocks since it was last read: the largest output
// peak and RMS over both channels, the deepest gain reduction in dB (with -60 dB as the floor for
// a zero gain) and the largest cell light.
TEST (BlockProcessing, MeterCellsCarryTheBlockReadings)
{
    OrvantaAudioProcessor processor;
    setRaw (processor, "peakReduction", 80.0f);
    juce::MidiBuffer midi;

    auto untouched = stereoBuffer (std::vector<float> (64, 0.5f), std::vector<float> (64, 0.5f));
    processor.processBlock (untouched, midi); // before prepare: nothing at all
    EXPECT_EQ (untouched.getSample (1, 10), 0.5f);
    EXPECT_EQ (processor.outPeak.load(), 0.0f);

    processor.prepareToPlay (48000.0, 512);
    // A zero-length block after prepare must put no reading into the RMS cell.
    juce::AudioBuffer<float> empty (2, 0);
    processor.processBlock (empty, midi);
    EXPECT_EQ (processor.outRms.load(), 0.0f);

    float peak = 0.0f, rms = 0.0f, lowestGainDb = 0.0f, light = 0.0f;
    for (int block = 0; block < 30; ++block)
    {
        auto buffer = stereoBuffer (sine (48000.0, 440.0, 0.8f, 512), sine (48000.0, 660.0, 0.3f, 512));
        processor.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
        {
            peak = std::max (peak, buffer.getMagnitude (c, 0, 512));
            rms = std::max (rms, buffer.getRMSLevel (c, 0, 512));
        }
        // lowestGainDb starts at 0 dB, so blocks without any reduction cannot lower it; taking the
        // minimum over blocks matches grDb holding the deepest reduction.
        lowestGainDb = std::min (lowestGainDb, juce::Decibels::gainToDecibels (processor.engine.blockMinGain, -60.0f));
        light = std::max (light, processor.engine.blockMaxLight);
    }

    EXPECT_EQ (takeAndReset (processor.outPeak), peak);
    EXPECT_EQ (takeAndReset (processor.outRms), rms);
    EXPECT_EQ (takeAndReset (processor.grDb), lowestGainDb);
    EXPECT_EQ (takeAndReset (processor.cellLight), light);
    // A peak reduction of 80 on a 0.8 sine must pull the gain down by more than 3 dB and light the
    // cell.
    EXPECT_LT (lowestGainDb, -3.0f);
    EXPECT_GT (light, 0.0f);
    EXPECT_EQ (takeAndReset (processor.outPeak), 0.0f); // read again with no block in between
}
