/*
 * Checks the factory preset table against an expected copy, and the processor's program interface
 * against the same copy. Each expected row lists ten parameters in host order, with NaN for any
 * the preset leaves at its default. The tests turn a row into the (id, value) pairs the table must
 * hold. They then select programs on a processor and check the values, the host gestures and
 * notifications, the current program, the modified flag and the user preset name. Out-of-range
 * program indices must read as empty names and change nothing.
 */
#include "PresetTestSupport.h"

#include "engine/FactoryPresets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace PresetTestSupport;

namespace
{
    constexpr float unnamed = std::numeric_limits<float>::quiet_NaN(); // the preset leaves it at its default

    struct ExpectedPreset
    {
        const char* name;
        const char* category;
        float values[10]; // host order, "meterMode" excluded
    };

    // Row order is program order, with index 0 the Default row, which names no values. values[p]
    // belongs to parameterIds[p], so Piano's 46 in column 0 is the peakReduction that the
    // selectFactoryPreset test reads back.
    const ExpectedPreset expectedPresets[] = {
        { "Default", "", { unnamed, unnamed, unnamed, unnamed, unnamed, unnamed, unnamed, unnamed, unnamed, unnamed } },
        { "Lead Vocal", "Vocals", { 52, 1.4f, unnamed, 0, 0, 80, 20, unnamed, unnamed, unnamed } },
        { "Smooth Leveler", "Vocals", { 45, 1.7f, unnamed, 1, 2, 60, unnamed, unnamed, unnamed, unnamed } },
        { "Rap Upfront", "Vocals", { 50, 4.3f, 1, 3, 0, 100, 10, unnamed, unnamed, unnamed } },
        { "Backing Vocals", "Vocals", { 60, 6.6f, unnamed, 2, 1, 120, unnamed, unnamed, unnamed, unnamed } },
        { "Podcast Rider", "Speech", { 50, 4.2f, unnamed, 0, 1, 90, unnamed, unnamed, 6, unnamed } },
        { "Broadcast Voice", "Speech", { 55, 5.6f, 1, 0, 3, 110, 30, unnamed, unnamed, unnamed } },
        { "Bass DI", "Instruments", { 55, 1.5f, unnamed, 0, 2, unnamed, unnamed, unnamed, unnamed, unnamed } },
        { "Acoustic Guitar", "Instruments", { 45, 1.8f, unnamed, 1, 3, 100, 15, unnamed, unnamed, unnamed } },
        { "Piano", "Instruments", { 46, 1.6f, unnamed, 2, 1, unnamed, unnamed, unnamed, unnamed, 0 } },
        { "Drum Bus Parallel", "Mix", { 75, 16.8f, 1, 3, 5, 60, unnamed, 35, unnamed, unnamed } },
        { "Mix Bus Glue", "Mix", { 44, 1.4f, unnamed, 1, 0, 120, unnamed, unnamed, unnamed, unnamed } },
        { "Wide Mix (M/S)", "Mix", { 38, 0.2f, unnamed, 0, 3, 100, unnamed, unnamed, unnamed, 2 } },
    };
}

TEST (FactoryPresets, TableNamesCategoriesAndPairs)
{
    const auto& presets = getFactoryPresets();
    ASSERT_EQ (presets.size(), std::size (expectedPresets));
    EXPECT_EQ (&presets, &getFactoryPresets()); // built once, shared

    for (size_t i = 0; i < presets.size(); ++i)
    {
        const auto& expected = expectedPresets[i];
        EXPECT_STREQ (presets[i].name, expected.name);
        EXPECT_STREQ (presets[i].category, expected.category);

        // Pairs are stored in host order and name exactly the columns that are set.
        std::vector<std::pair<std::string, float>> expectedPairs;
        // Dropping the NaN columns turns a row into pairs in host order. Comparing whole vectors
        // checks order, ids and values together, so an extra, missing or reordered pair fails.
        for (int p = 0; p < 10; ++p)
            if (! std::isnan (expected.values[p]))
                expectedPairs.emplace_back (parameterIds[p], expected.values[p]);

        std::vector<std::pair<std::string, float>> actualPairs;
        for (const auto& [id, value] : presets[i].values)
            actualPairs.emplace_back (id, value);

        EXPECT_EQ (actualPairs, expectedPairs) << expected.name;
    }
}

TEST (FactoryPresets, ProgramNamesAndCount)
{
    OrvantaAudioProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 13);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ (processor.getProgramName (i), expectedPresets[i].name);

    // Indices just outside 0 to 12, and both int extremes, must all read as an empty name.
    for (int index : { -1, 13, 14, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
        EXPECT_EQ (processor.getProgramName (index), "") << index;
}

// Every program, selected from a state where everything differs: named values
// land, unnamed ones return to their defaults, "meterMode" stays, each of the
// ten parameters sends exactly one gesture with one notification, and the
// program becomes current with a clean flag and no user preset.
TEST (FactoryPresets, EveryProgramSetsTenParametersInOneGestureEach)
{
    for (int program = 0; program < 13; ++program)
    {
        SCOPED_TRACE (expectedPresets[program].name);
        OrvantaAudioProcessor processor;
        scrambleParameters (processor);
        setUserPresetName (processor, "Mine");
        ASSERT_TRUE (processor.presetModified.load());

        // The recorder is attached only after the scramble and the naming, so it hears only what
        // setCurrentProgram sends.
        HostRecorder host (processor);
        processor.setCurrentProgram (program);

        for (int p = 0; p < 10; ++p)
        {
            const auto* id = parameterIds[p];
            const auto named = expectedPresets[program].values[p];
            // For an unnamed column the parameter must be back at its default, in plain units; the
            // tolerance of 1e-4 absorbs the round trip through normalised values.
            const auto expected = std::isnan (named) ? defaultPlain (processor, id) : named;
            EXPECT_NEAR (plainValue (processor, id), expected, 1e-4f) << id;

            EXPECT_EQ (host.count (host.begins, p), 1) << id;
            EXPECT_EQ (host.count (host.ends, p), 1) << id;
            EXPECT_EQ (host.count (host.changes, p), 1) << id;
        }

        EXPECT_EQ (plainValue (processor, "meterMode"), 2.0f);
        EXPECT_EQ (host.count (host.begins, meterModeIndex), 0);
        EXPECT_EQ (host.count (host.changes, meterModeIndex), 0);
        EXPECT_EQ (host.nestedGestures, 0);
        EXPECT_TRUE (host.displayUpdates.empty()); // only selectFactoryPreset tells the host

        EXPECT_EQ (processor.getCurrentProgram(), program);
        EXPECT_FALSE (processor.presetModified.load());
        EXPECT_EQ (userPresetName (processor), "");
    }
}

TEST (FactoryPresets, ReselectingTheCurrentProgramRestoresItAndClearsTheEdit)
{
    OrvantaAudioProcessor processor;
    // Program 6 is Broadcast Voice, whose gain is 5.6. Selecting 6 again must undo both the edit
    // to 20 and the loaded preset name.
    processor.setCurrentProgram (6);
    setPlain (processor, "gain", 20.0f);
    setUserPresetName (processor, "Loaded");
    ASSERT_TRUE (processor.presetModified.load());

    processor.setCurrentProgram (6);
    EXPECT_NEAR (plainValue (processor, "gain"), 5.6f, 1e-4f);
    EXPECT_FALSE (processor.presetModified.load());
    EXPECT_EQ (userPresetName (processor), "");

    // A later edit by anyone but the processor marks the preset modified again.
    setPlain (processor, "mix", 50.0f);
    EXPECT_TRUE (processor.presetModified.load());
}

TEST (FactoryPresets, OutOfRangeProgramsChangeNothing)
{
    OrvantaAudioProcessor processor;
    processor.setCurrentProgram (4);
    setPlain (processor, "gain", 3.0f);
    setUserPresetName (processor, "Mine");
    const auto before = Snapshot::of (processor);

    HostRecorder host (processor);
    // -1 and 13 lie just outside the 13 programs; the int extremes must be rejected too.
    for (int index : { -1, 13, 100, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
    {
        processor.setCurrentProgram (index);
        // The state captured before the calls must still be equal after each of them.
        EXPECT_TRUE (Snapshot::of (processor) == before) << index;
    }
    EXPECT_TRUE (host.nothingHeard());
}

TEST (FactoryPresets, SelectFactoryPresetTellsTheHostTheProgramChanged)
{
    OrvantaAudioProcessor processor;
    HostRecorder host (processor);
    // Program 9 is Piano, whose peakReduction is 46. selectFactoryPreset must send exactly one
    // display update, flagged as a program change and nothing else.
    processor.selectFactoryPreset (9);

    EXPECT_EQ (processor.getCurrentProgram(), 9);
    EXPECT_NEAR (plainValue (processor, "peakReduction"), 46.0f, 1e-4f);
    ASSERT_EQ (host.displayUpdates.size(), 1u);
    const auto& details = host.displayUpdates.front();
    EXPECT_TRUE (details.programChanged);
    EXPECT_FALSE (details.parameterInfoChanged);
    EXPECT_FALSE (details.latencyChanged);
    EXPECT_FALSE (details.nonParameterStateChanged);
}
