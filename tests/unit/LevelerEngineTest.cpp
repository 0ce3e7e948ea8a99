/*
 * Tests LevelerEngine's preparation, parameter handling and stereo routing by running test signals
 * through it with the process helper, which feeds blocks and collects both output channels and
 * each block's minimum gain. prepare chooses the oversampling factor from the host rate and
 * applies a parameter snapshot at once; setParameters then clamps fields and smooths later
 * changes. Several tests compare runs sample for sample with exact equality, so they rely on the
 * engine being deterministic for the same input and settings.
 */
#include "EngineTestSignals.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

using namespace EngineTest;

namespace
{
    // Default parameters apart from the stereo mode, with peak reduction raised to 70.
    EngineParams withMode (int stereoMode)
    {
        EngineParams p;
        p.stereoMode = stereoMode;
        p.peakReduction = 70.0f;
        return p;
    }
}

TEST (LevelerEngine, OversamplingFactorFollowsTheHostRate)
{
    LevelerEngine engine;
    // Before prepare no oversampler is set up, so no latency is reported.
    EXPECT_EQ (engine.getLatencyInSamples(), 0.0);

    struct Case { double rate; int factor; };
    // The factor drops from 4 to 2 at exactly 70 kHz; 69999 still gets 4. The oversampled rate is
    // the product, e.g. 44100 × 4 = 176400.
    for (const auto& c : { Case { 44100.0, 4 }, Case { 69999.0, 4 }, Case { 70000.0, 2 }, Case { 192000.0, 2 } })
    {
        engine.prepare (c.rate, 256, {});
        EXPECT_EQ (engine.twoChannelOversampler.getFactor(), c.factor) << c.rate;
        EXPECT_EQ (engine.oversampledRate, c.rate * (double) c.factor);
    }

    engine.prepare (44100.0, 64, {});
    EXPECT_EQ (engine.chunkSize, 64);
    // A block size of zero is raised to a chunk of one sample.
    engine.prepare (44100.0, 0, {});
    EXPECT_EQ (engine.chunkSize, 1);
}

TEST (LevelerEngine, PrepareAppliesTheSnapshotWithoutRampsOrFade)
{
    EngineParams p;
    p.gainDb = 6.0f;
    p.mix = 0.5f;
    p.emphasis = 1.0f;
    p.outputTube = 4;
    LevelerEngine engine;
    engine.prepare (44100.0, 512, p);

    // The step covers 5292 oversampled samples, 30 ms at 176.4 kHz; a crossfade of 1 with no
    // previous curve means the tube curve applies at once, with nothing to fade from.
    EXPECT_EQ (engine.crossfadeStep, 1.0f / 5292.0f);
    EXPECT_EQ (engine.previousTubeCurve, nullptr);
    EXPECT_EQ (engine.crossfade, 1.0f);
    EXPECT_EQ (engine.tubeCurve, getTubeCurve (4));
    EXPECT_EQ (engine.dcBlockerCoeff, 1.0f - 50.265484f / 176400.0f);
    for (auto* s : { &engine.outputGain, &engine.mixAmount, &engine.thresholdDb, &engine.emphasisAmount })
        EXPECT_FALSE (s->isSmoothing());
    EXPECT_EQ (engine.outputGain.getCurrentValue(), juce::Decibels::decibelsToGain (6.0f));
    EXPECT_EQ (engine.mixAmount.getCurrentValue(), 0.5f);
    // The threshold follows peakReduction × 0.6 − 17, so the default 40 gives 24 − 17 = 7.
    EXPECT_EQ (engine.thresholdDb.getCurrentValue(), 7.0f);
    // Emphasis 1 becomes a linear amount of 10^0.6 − 1, about 2.98.
    EXPECT_NEAR (engine.emphasisAmount.getCurrentValue(), std::pow (10.0, 0.6) - 1.0, 1e-5);

    // A later change ramps over 50 ms.
    p.gainDb = 0.0f;
    engine.setParameters (p);
    EXPECT_TRUE (engine.outputGain.isSmoothing());
}

TEST (LevelerEngine, SnapshotFieldsAreClampedAndApplied)
{
    LevelerEngine engine;
    EngineParams p;
    p.cellType = 7;
    p.outputTube = -2;
    p.limit = true;
    p.mix = 3.0f;
    engine.prepare (48000.0, 512, p);
    // Out-of-range fields are clamped: cell type 7 to the last type 3, tube −2 to 0 and mix 3 to
    // 1; both cells share the type.
    EXPECT_EQ (engine.cells[0].type, &cellTypes[3]);
    EXPECT_EQ (engine.cells[1].type, &cellTypes[3]);
    EXPECT_EQ (engine.tubeCurve, getTubeCurve (0));
    EXPECT_EQ (engine.cells[0].lightExponent, 10.0f);
    EXPECT_EQ (engine.limitDrive, 1.5848932f);
    EXPECT_EQ (engine.mixAmount.getTargetValue(), 1.0f);

    p.limit = false;
    p.cellType = 1;
    engine.setParameters (p);
    // Turning limit off and changing the cell type both reach the cells through setParameters, and
    // limitDrive returns to unity.
    EXPECT_EQ (engine.cells[1].lightExponent, 5.0f);
    EXPECT_EQ (engine.limitDrive, 1.0f);
    EXPECT_EQ (engine.cells[0].type, &cellTypes[1]);
    EXPECT_EQ (engine.lastCellType, 1);
}

TEST (LevelerEngine, SidechainHighPassUpdatesOnlyOnARealChange)
{
    LevelerEngine engine;
    EngineParams p;
    engine.prepare (48000.0, 512, p);
    // A cutoff at or below 20.5 Hz bypasses the high-pass, so the stored value stays at 20.
    EXPECT_EQ (engine.lastSidechainHz, 20.0f); // at or below 20.5: bypassed

    p.sidechainHz = 21.0f;
    engine.setParameters (p);
    SvfFilter expected;
    // An expected filter built the same way must match both channels' coefficients exactly.
    expected.setCutoff (21.0, engine.oversampledRate, 1.4142135f);
    EXPECT_EQ (engine.detectorHighPass[0].g, expected.g);
    EXPECT_EQ (engine.detectorHighPass[1].h, expected.h);

    // A change of one float step is not taken as a real change, so the stored cutoff and
    // coefficients stay at 21.
    p.sidechainHz = std::nextafter (21.0f, 22.0f);
    engine.setParameters (p);
    EXPECT_EQ (engine.lastSidechainHz, 21.0f);

    p.sidechainHz = 150.0f;
    engine.setParameters (p);
    EXPECT_EQ (engine.lastSidechainHz, 150.0f);
    // A higher cutoff gives a larger coefficient g.
    EXPECT_GT (engine.detectorHighPass[0].g, expected.g);
}

TEST (LevelerEngine, MixZeroIsTheOversamplerPathAlone)
{
    for (double rate : { 44100.0, 96000.0 })
    {
        EngineParams p;
        p.mix = 0.0f;
        p.peakReduction = 90.0f;
        LevelerEngine engine;
        engine.prepare (rate, 512, p);

        const auto left = pinkishNoise (20000, -6.0f, 1);
        const auto right = sine (rate, 440.0, 0.8f, 20000);
        const auto run = process (engine, p, left, right, 512);

        // The reference uses order 2 (factor 4) below 70 kHz and order 1 (factor 2) above,
        // matching the engine, and runs up and down in the same 512-sample chunks.
        juce::dsp::Oversampling<float> reference (2, rate < 70000.0 ? 2 : 1,
                                                  juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
        reference.initProcessing (512);
        auto refLeft = left, refRight = right;
        for (int start = 0; start < 20000; start += 512)
        {
            float* channels[] = { refLeft.data() + start, refRight.data() + start };
            juce::dsp::AudioBlock<float> block (channels, 2, (size_t) std::min (512, 20000 - start));
            reference.processSamplesUp (block);
            reference.processSamplesDown (block);
        }

        // Shows the cells reduced gain, so the exact match below means none of the processed
        // signal reached the output at mix 0.
        EXPECT_LT (*std::min_element (run.blockMinGain.begin(), run.blockMinGain.end()), 0.5f); // the cells did work
        for (int i = 0; i < 20000; ++i)
        {
            ASSERT_EQ (run.left[(size_t) i], refLeft[(size_t) i]) << i;
            ASSERT_EQ (run.right[(size_t) i], refRight[(size_t) i]) << i;
        }
    }
}

TEST (LevelerEngine, SignalOnOneChannelLeavesTheOtherUntouched)
{
    const auto tone = sine (48000.0, 200.0, 0.9f, 30000);
    const std::vector<float> silence (tone.size(), 0.0f);

    // An empty right input runs one channel alone; cell 1 must never update and no feedback is
    // kept for it.
    LevelerEngine mono;
    mono.prepare (48000.0, 256, withMode (StereoMode::link));
    const auto monoRun = process (mono, withMode (StereoMode::link), tone, {}, 256);
    EXPECT_EQ (mono.cells[1].releaseUpdateCounter, 0); // cell 1 never ran
    EXPECT_EQ (mono.feedbackSample[1], 0.0f);

    for (int mode : { StereoMode::link, StereoMode::dual })
    {
        LevelerEngine engine;
        engine.prepare (48000.0, 256, withMode (mode));
        const auto run = process (engine, withMode (mode), tone, silence, 256);
        // A silent right channel must leave the left output and gain readings identical to the
        // one-channel run in both link and dual mode.
        EXPECT_EQ (run.blockMinGain, monoRun.blockMinGain) << mode;
        EXPECT_EQ (run.left, monoRun.left) << mode;
        EXPECT_EQ (run.right, silence) << mode;
        if (mode == StereoMode::dual)
        {
            // In dual mode cell 1 saw only silence, so it still passes unity gain.
            EXPECT_EQ (engine.cells[1].processSample (0.0f), 1.0f);
        }
    }
}

TEST (LevelerEngine, DualLevelsEachChannelByItsOwnCell)
{
    const auto loud = sine (48000.0, 300.0, 0.9f, 30000);
    const auto quiet = sine (48000.0, 500.0, 0.05f, 30000);

    auto runAlone = [] (const std::vector<float>& x)
    {
        LevelerEngine engine;
        engine.prepare (48000.0, 512, withMode (StereoMode::dual));
        return process (engine, withMode (StereoMode::dual), x, std::vector<float> (x.size(), 0.0f), 512).left;
    };

    LevelerEngine both;
    both.prepare (48000.0, 512, withMode (StereoMode::dual));
    const auto run = process (both, withMode (StereoMode::dual), loud, quiet, 512);
    // In dual mode each channel must equal its own run with a silent partner, while linked mode
    // lets the loud channel change the quiet one.
    EXPECT_EQ (run.left, runAlone (loud));
    EXPECT_EQ (run.right, runAlone (quiet));

    LevelerEngine linked;
    linked.prepare (48000.0, 512, withMode (StereoMode::link));
    EXPECT_NE (process (linked, withMode (StereoMode::link), loud, quiet, 512).right, run.right);
}

TEST (LevelerEngine, MidSideWithIdenticalChannelsHasNoSide)
{
    const auto tone = sine (48000.0, 150.0, 0.7f, 30000);
    LevelerEngine engine;
    engine.prepare (48000.0, 512, withMode (StereoMode::midSide));
    const auto run = process (engine, withMode (StereoMode::midSide), tone, tone, 512);

    // Identical channels give a side signal of zero, so cell 1 never builds an envelope while the
    // mid cell still reduces, and both outputs stay equal.
    EXPECT_EQ (engine.cells[1].envelope, 0.0f);
    EXPECT_EQ (engine.cells[1].processSample (0.0f), 1.0f);
    EXPECT_LT (run.blockMinGain.back(), 0.5f);
    EXPECT_EQ (run.left, run.right);
}

TEST (LevelerEngine, EmphasisAddsTwelveDecibelsAboveTheSplit)
{
    // Full emphasis on a 10 kHz tone acts like 12 dB more detector level (20 more
    // "Peak Reduction"); a 100 Hz tone is left alone.
    auto reduction = [] (double hz, float emphasis, float peakReduction)
    {
        EngineParams p;
        p.emphasis = emphasis;
        p.peakReduction = peakReduction;
        LevelerEngine engine;
        engine.prepare (48000.0, 480, p);
        const auto run = process (engine, p, sine (48000.0, hz, 0.5f, 96000), {}, 480);
        // Reduction in decibels from the last block's minimum gain, after two seconds of tone.
        return -gainDb (run.blockMinGain.back());
    };
    // Full emphasis at peak reduction 40 matches no emphasis at 60 within 0.5 dB on the 10 kHz
    // tone, and leaves 100 Hz within 0.1 dB.
    EXPECT_NEAR (reduction (10000.0, 1.0f, 40.0f), reduction (10000.0, 0.0f, 60.0f), 0.5f);
    EXPECT_GT (reduction (10000.0, 1.0f, 40.0f), reduction (10000.0, 0.0f, 40.0f) + 2.0f);
    EXPECT_NEAR (reduction (100.0, 1.0f, 40.0f), reduction (100.0, 0.0f, 40.0f), 0.1f);
}
