// The engine's sample loop is restructured for speed, runs fast stand-ins for
// powf and tanhf and its own two-channel oversampler. This file keeps the plain
// form: the framework's oversampler around one oversampled sample at a time, step
// by step in the documented order with the library maths, and checks the engine
// against it: bit for bit with the library maths, and far below audibility with
// the fast maths.

#include "EngineTestSignals.h"

#include "engine/LevelRider.h"
#include "engine/OutputStage.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

using namespace EngineTest;

namespace
{
    // One chunk, one oversampled sample at a time, exactly as documented.
    void referenceChunk (LevelerEngine& e, juce::dsp::Oversampling<float>& oversampler, juce::AudioBuffer<float>& chunk,
                         int numChannels)
    {
        // The chunk's own channel pointers are wrapped, so the oversampler reads from and writes
        // back into the caller's sample vectors in place.
        juce::dsp::AudioBlock<float> block (chunk.getArrayOfWritePointers(), (size_t) numChannels,
                                            (size_t) chunk.getNumSamples());
        // up holds the oversampled signal, 2 or 4 times the chunk length, and every step below
        // runs at that rate.
        auto up = oversampler.processSamplesUp (block);
        float* X0 = up.getChannelPointer (0);
        float* X1 = numChannels > 1 ? up.getChannelPointer (1) : nullptr;
        // With a single channel the mode is forced to 0, the linked case, whatever the parameters
        // say.
        const int mode = X1 != nullptr ? e.params.stereoMode : 0;
        // k is 1/√2, so the sum and difference rotation here and the one at the end keep the
        // level: applying it twice gives back x0 and x1 exactly in real arithmetic.
        const float k = 0.70710677f;

        for (size_t i = 0; i < up.getNumSamples(); ++i)
        {
            const float x0 = X0[i];
            const float x1 = X1 != nullptr ? X1[i] : 0.0f;
            float a = x0, b = x1;
            if (mode == 2)
            {
                a = (x1 + x0) * k;
                b = (x0 - x1) * k;
            }

            // Smoothed values are pulled once per oversampled sample, in this order. The threshold
            // smoother does not advance while the rider is active. Pulling any of them in another
            // order or count would break bit identity with the engine.
            const float level = e.riderActive ? e.riderThresholdDb : e.thresholdDb.getNextValue();
            const float drive = juce::Decibels::decibelsToGain (level) * e.limitDrive;
            const float em = e.emphasisAmount.getNextValue();

            // The detector reads the previous sample's output from the gain stage, not the input.
            // The high-pass runs only above 20.5 Hz, so a 20 Hz setting bypasses it. Emphasis adds
            // em times the part above the low-pass split (em 1 doubles it), and drive scales the
            // sum.
            auto detect = [&] (int c)
            {
                float s = e.feedbackSample[c];
                if (e.lastSidechainHz > 20.5f)
                    s = e.detectorHighPass[c].process (s).hp;
                const float split = e.emphasisLowPass[c].process (s);
                return ((s - split) * em + s) * drive;
            };
            const float d0 = detect (0);
            const float d1 = X1 != nullptr ? detect (1) : 0.0f;

            float g0, g1, light;
            if (mode == 0)
            {
                // Linked: one cell sees the larger of the two detector magnitudes and both
                // channels get its gain; the second cell stays untouched.
                g0 = g1 = e.cells[0].processSample<LiteralMaths> (std::max (std::abs (d0), std::abs (d1)));
                light = e.cells[0].currentLight<LiteralMaths>();
            }
            else
            {
                // Unlinked: each channel drives its own cell, and the block's light is the
                // brighter of the two.
                g0 = e.cells[0].processSample<LiteralMaths> (d0);
                g1 = e.cells[1].processSample<LiteralMaths> (d1);
                light = std::max (e.cells[0].currentLight<LiteralMaths>(), e.cells[1].currentLight<LiteralMaths>());
            }
            e.blockMaxLight = std::max (e.blockMaxLight, light);

            a = a * g0;
            b = b * g1;
            // These post-gain samples are what the next sample's detect reads.
            e.feedbackSample[0] = a;
            e.feedbackSample[1] = b;

            // In mono, g1 comes only from a zero detector and is ignored. The smaller gain is the
            // deepest reduction; it feeds the block minimum and the rider, together with the
            // larger input magnitude.
            const float gmin = X1 != nullptr ? std::min (g0, g1) : g0;
            e.blockMinGain = std::min (e.blockMinGain, gmin);
            e.updateRider (gmin, std::max (std::abs (x0), std::abs (x1)));

            float l = a, r = b;
            if (mode == 2)
            {
                l = (b + a) * k;
                r = (a - b) * k;
            }

            const float og = e.outputGain.getNextValue();
            const float mx = e.mixAmount.getNextValue();
            // The mix is (wet - dry) * mx + dry, with dry the oversampled input: mx 0 gives the
            // input, mx 1 the processed signal.
            X0[i] = (e.processOutputStage<LiteralMaths> (0, l, og) - x0) * mx + x0;
            if (X1 != nullptr)
                X1[i] = (e.processOutputStage<LiteralMaths> (1, r, og) - x1) * mx + x1;

            // The crossfade that follows a cell or tube change advances once per oversampled
            // sample and is clamped at 1.
            if (e.crossfade < 1.0f)
                e.crossfade = std::min (e.crossfade + e.crossfadeStep, 1.0f);
        }

        // Downsampling writes the result back into the chunk's channels, which are the caller's
        // vectors.
        oversampler.processSamplesDown (block);
    }

    enum class Path { reference, engineLiteral, engineFast };

    struct Program
    {
        double rate;
        int channels;
        std::vector<EngineParams> blocks; // parameters per block of 480 samples
        // The engine is prepared with this chunk size; 1 and 7 force many short chunks and a
        // ragged last chunk.
        int chunkSize = 256;
    };

    Run runProgram (const Program& program, Path path)
    {
        juce::ScopedNoDenormals noDenormals;
        const int blockSize = 480;
        const int numBlocks = (int) program.blocks.size();
        // The left channel is pinkish noise at -12 dBFS RMS; the right is a 317 Hz sine at 0.6. (i
        // / 9000) % 2 is 0 for samples 0 to 8999 and 1 for 9000 to 17999, so 0.3 times the sine is
        // added to the left in alternate 9000-sample stretches.
        auto left = pinkishNoise (blockSize * numBlocks, -12.0f, 17);
        auto right = sine (program.rate, 317.0, 0.6f, blockSize * numBlocks);
        for (size_t i = 0; i < left.size(); ++i)
            left[i] += 0.3f * right[i] * (float) ((i / 9000) % 2); // bursts

        LevelerEngine engine;
        engine.prepare (program.rate, program.chunkSize, program.blocks.front());
        // Two stages (4x) are used below 70 kHz and one stage (2x) at 96 kHz and above.
        juce::dsp::Oversampling<float> oversampler (2, program.rate < 70000.0 ? 2 : 1,
                                                    juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
        // initProcessing gets the engine's chunk size, the longest block processSamplesUp is
        // handed.
        oversampler.initProcessing ((size_t) engine.chunkSize);
        Run run;
        for (int block = 0; block < numBlocks; ++block)
        {
            engine.setParameters (program.blocks[(size_t) block]);
            // The block statistics are reset before each block, so each pushed entry covers that
            // block alone.
            engine.blockMinGain = 1.0f;
            engine.blockMaxLight = 0.0f;
            for (int offset = 0; offset < blockSize; offset += engine.chunkSize)
            {
                const int start = block * blockSize + offset;
                float* channels[] = { left.data() + start, right.data() + start };
                // The buffer refers to the vectors' memory without copying, so every path
                // processes left and right in place. With a chunk size of 256, a 480-sample block
                // runs as 256 + 224; with 7, as 68 chunks of 7 plus one of 4.
                juce::AudioBuffer<float> chunk (channels, program.channels, std::min (engine.chunkSize, blockSize - offset));
                switch (path)
                {
                    case Path::reference:     referenceChunk (engine, oversampler, chunk, program.channels); break;
                    case Path::engineLiteral: engine.processChunkWith<LiteralMaths> (chunk, program.channels); break;
                    case Path::engineFast:    engine.processChunkWith<FastMaths> (chunk, program.channels); break;
                }
            }
            run.blockMinGain.push_back (engine.blockMinGain);
            run.blockMaxLight.push_back (engine.blockMaxLight);
        }
        run.left = std::move (left);
        // In mono, right stays empty, so the right-channel comparisons compare two empty vectors,
        // although the sine still shaped the left input.
        if (program.channels > 1)
            run.right = std::move (right);
        return run;
    }

    // Every block changes something: ramps, cell and tube changes (with their
    // crossfade), sidechain, emphasis, LIMIT, the rider on and off.
    std::vector<EngineParams> varied (int stereoMode)
    {
        std::vector<EngineParams> blocks;
        // Seeding with stereoMode + 100 gives the same parameter program on every run, so the
        // reference and engine paths see identical blocks.
        juce::Random random (stereoMode + 100);
        EngineParams p;
        p.stereoMode = stereoMode;
        // 120 blocks of 480 samples is 57600 samples, 1.2 s at 48 kHz. Each field changes on its
        // own period, so changes fall on different blocks.
        for (int b = 0; b < 120; ++b)
        {
            if (b % 10 == 3) p.cellType = random.nextInt (4);
            if (b % 15 == 7) p.outputTube = random.nextInt (6);
            if (b % 12 == 5) p.limit = ! p.limit;
            if (b % 9 == 0) p.peakReduction = random.nextFloat() * 100.0f;
            if (b % 11 == 2) p.gainDb = random.nextFloat() * 20.0f - 5.0f;
            // The sidechain is either exactly 20 Hz, which the reference's 20.5 Hz test bypasses,
            // or somewhere from 20 to 320 Hz.
            if (b % 13 == 4) p.sidechainHz = random.nextBool() ? 20.0f : 20.0f + random.nextFloat() * 300.0f;
            if (b % 8 == 6) p.emphasis = random.nextFloat();
            if (b % 17 == 8) p.mix = random.nextFloat();
            // targetDb toggles between 0 and 6 dB at blocks 20, 60 and 100.
            if (b % 40 == 20) p.targetDb = p.targetDb > 0.0f ? 0.0f : 6.0f;
            blocks.push_back (p);
        }
        return blocks;
    }

    struct Difference { double worst = 0.0, rms = 0.0; };

    Difference difference (const Run& a, const Run& b)
    {
        Difference d;
        double sum = 0.0;
        for (auto [x, y] : { std::pair { &a.left, &b.left }, std::pair { &a.right, &b.right } })
            for (size_t i = 0; i < x->size(); ++i)
            {
                // The differences are taken in double. The RMS divides by the sample count of both
                // channels, which in mono is the left channel alone.
                const double e = (double) (*x)[i] - (double) (*y)[i];
                d.worst = std::max (d.worst, std::abs (e));
                sum += e * e;
            }
        d.rms = std::sqrt (sum / (double) (a.left.size() + a.right.size()));
        return d;
    }
}

TEST (EngineReference, RestructuredLoopIsBitIdenticalToThePlainOrder)
{
    // The programs cover rates from 44.1 to 192 kHz, each stereo mode, mono, and chunk sizes 1 and
    // 7 besides the default 256.
    for (const Program& program : { Program { 48000.0, 2, varied (0) }, Program { 44100.0, 2, varied (1) },
                                    Program { 96000.0, 2, varied (2) }, Program { 48000.0, 1, varied (0) },
                                    Program { 192000.0, 2, varied (1), 1 }, Program { 44100.0, 2, varied (2), 7 } })
    {
        const auto reference = runProgram (program, Path::reference);
        const auto engine = runProgram (program, Path::engineLiteral);
        // EXPECT_EQ on float vectors demands exact equality sample by sample, so any change of
        // operation order in the engine fails here.
        EXPECT_EQ (engine.left, reference.left);
        EXPECT_EQ (engine.right, reference.right);
        EXPECT_EQ (engine.blockMinGain, reference.blockMinGain);
        EXPECT_EQ (engine.blockMaxLight, reference.blockMaxLight);
    }
}

TEST (EngineReference, FastMathsStaysBelowMinus80dBFS)
{
    for (const Program& program : { Program { 48000.0, 2, varied (0) }, Program { 44100.0, 2, varied (1) },
                                    Program { 96000.0, 2, varied (2) }, Program { 48000.0, 1, varied (0) } })
    {
        const auto reference = runProgram (program, Path::reference);
        const auto fast = runProgram (program, Path::engineFast);
        const auto d = difference (fast, reference);
        // A change of one rounding anywhere in the feedback loop moves this
        // program's output by a few 1e-5 at worst; the fast maths stays there.
        EXPECT_LT (d.worst, 1.0e-4); // -80 dBFS
        EXPECT_LT (d.rms, 5.0e-6);   // -106 dBFS; about -120 dBFS in practice
        for (size_t b = 0; b < reference.blockMinGain.size(); ++b)
            ASSERT_NEAR (fast.blockMinGain[b], reference.blockMinGain[b], 1.0e-5f * reference.blockMinGain[b]);
    }
}
