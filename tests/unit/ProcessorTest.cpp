/*
 * Checks the processor's fixed properties, the bus layouts it accepts, which parameter changes
 * mark the preset modified, the meter cell helpers and how the largest block size seen is tracked.
 * Each test calls processor methods directly, with no host, and builds its own processor and
 * buffers.
 */
#include "engine/MeterCell.h"
#include "engine/OrvantaAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
    // Sets a parameter by its 0..1 value and notifies, as a host would.
    void setNormalised (OrvantaAudioProcessor& processor, const char* id, float value)
    {
        processor.apvts.getParameter (id)->setValueNotifyingHost (value);
    }
}

TEST (Processor, FixedAnswers)
{
    OrvantaAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Orvanta");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
}

TEST (Processor, BusLayouts)
{
    using Set = juce::AudioChannelSet;
    struct Case { Set in, out; bool accepted; };
    // Mono in with mono or stereo out, and stereo to stereo, are accepted; disabled buses, layouts
    // wider than stereo, and stereo into mono are refused.
    const Case cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::stereo(), Set::disabled(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::quadraphonic(), Set::stereo(), false },
    };

    OrvantaAudioProcessor processor;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (Processor, ParameterChangesMarkThePresetModifiedExceptMeterMode)
{
    OrvantaAudioProcessor processor;
    // A change to meterMode never marks the preset modified.
    setNormalised (processor, "meterMode", 1.0f);
    EXPECT_FALSE (processor.presetModified.load());

    // While suppressModified is set, even a real parameter change leaves the flag clear.
    processor.suppressModified = true;
    setNormalised (processor, "gain", 0.8f);
    EXPECT_FALSE (processor.presetModified.load());

    processor.suppressModified = false;
    for (const char* id : { "peakReduction", "gain", "limit", "cellType", "outputTube", "sidechainHpf",
                            "emphasis", "mix", "target", "stereoMode" })
    {
        processor.presetModified = false;
        auto* p = processor.apvts.getParameter (id);
        // Moves each parameter to the far end from its current value, so the value changes for
        // certain.
        setNormalised (processor, id, p->getValue() > 0.5f ? 0.0f : 1.0f);
        EXPECT_TRUE (processor.presetModified.load()) << id;
    }
}

TEST (MeterCells, AccumulateThenTakeAndReset)
{
    std::atomic<float> peak { 0.0f };
    // accumulateMax keeps the larger value, and takeAndReset returns the held value and puts 0
    // back.
    accumulateMax (peak, 0.5f);
    accumulateMax (peak, 0.25f); // not beyond: unchanged
    accumulateMax (peak, 0.75f);
    EXPECT_EQ (takeAndReset (peak), 0.75f);
    EXPECT_EQ (takeAndReset (peak), 0.0f); // no block in between

    std::atomic<float> reduction { 0.0f };
    // accumulateMin keeps the smaller value, starting from 0, so only negative inputs change the
    // cell.
    accumulateMin (reduction, 0.0f); // blocks without reduction leave 0
    EXPECT_EQ (reduction.load(), 0.0f);
    accumulateMin (reduction, -6.0f);
    accumulateMin (reduction, -3.0f);
    EXPECT_EQ (takeAndReset (reduction), -6.0f);
    EXPECT_EQ (reduction.load(), 0.0f);
}

TEST (MeterCells, ConcurrentWritersKeepTheExtreme)
{
    std::atomic<float> cell { 0.0f };
    // Four threads write interleaved values from 0 to 39999. The largest, 9999 * 4 + 3 = 39999,
    // must survive, which needs each update to be atomic.
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back ([&cell, t] {
            for (int i = 0; i < 10000; ++i)
                accumulateMax (cell, (float) (i * 4 + t));
        });
    for (auto& w : writers)
        w.join();
    EXPECT_EQ (cell.load(), 39999.0f);
}

TEST (Processor, BlockSizeSeenFollowsPrepareAndGrows)
{
    OrvantaAudioProcessor processor;
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;

    buffer.clear();
    // An unprepared processor returns early, so maxBlockSeen stays 0.
    processor.processBlock (buffer, midi); // before preparation: nothing happens
    EXPECT_EQ (processor.maxBlockSeen.load(), 0);

    // A block size of 0 is recorded as 1.
    processor.prepareToPlay (48000.0, 0);
    EXPECT_EQ (processor.maxBlockSeen.load(), 1);
    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.maxBlockSeen.load(), 512);

    juce::AudioBuffer<float> large (2, 2048);
    large.clear();
    // A block larger than the prepared size raises the maximum, and a smaller block afterwards
    // does not lower it.
    processor.processBlock (large, midi);
    EXPECT_EQ (processor.maxBlockSeen.load(), 2048);
    processor.processBlock (buffer, midi);
    EXPECT_EQ (processor.maxBlockSeen.load(), 2048);
}
