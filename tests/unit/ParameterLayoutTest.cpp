/*
 * Checks the parameter layout a host sees on a freshly built processor: how many parameters there
 * are, their order, IDs, names and version hints, their normalised defaults, their choice lists,
 * the sidechain filter's skew, text conversion in both directions, and unit labels. Parameters are
 * reached either by position through getParameters, as a host reaches them, or by ID through the
 * value tree state via the local lookup helper.
 */
#include "engine/OrvantaAudioProcessor.h"
#include "engine/ParameterLayout.h"

#include <gtest/gtest.h>

namespace
{
    // Looks a parameter up by ID and records a non-fatal failure, tagged with that ID, when the
    // value tree state has none.
    juce::RangedAudioParameter& parameter (OrvantaAudioProcessor& processor, const char* id)
    {
        auto* p = processor.apvts.getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }
}

// A host addresses parameters by index, so this order is part of the interface; getName (100)
// allows names up to 100 characters, so no expected name here is cut short.
TEST (Parameters, HostSeesElevenInOrderWithVersionHintOne)
{
    OrvantaAudioProcessor processor;
    const char* ids[] = { "peakReduction", "gain", "limit", "cellType", "outputTube", "sidechainHpf",
                          "emphasis", "mix", "target", "stereoMode", "meterMode" };
    const char* names[] = { "Peak Reduction", "Gain", "Limit", "Cell", "Output Tube", "Sidechain HPF",
                            "Emphasis", "Mix", "Target", "Stereo", "Meter Mode" };

    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), 11);
    for (int i = 0; i < 11; ++i)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->paramID, ids[i]);
        EXPECT_EQ (ranged->getName (100), names[i]);
        EXPECT_EQ (ranged->getVersionHint(), 1);
    }
}

// Defaults are compared on the 0..1 scale: getValue shows the new processor starts at its default,
// and getDefaultValue shows the default itself, so mix at 1.0 sits at the top of its range.
TEST (Parameters, DefaultsAsNormalisedValues)
{
    OrvantaAudioProcessor processor;
    const std::pair<const char*, float> defaults[] = {
        { "peakReduction", 0.4f }, { "gain", 0.25f }, { "limit", 0.0f }, { "cellType", 0.0f },
        { "outputTube", 0.0f }, { "sidechainHpf", 0.0f }, { "emphasis", 0.0f }, { "mix", 1.0f },
        { "target", 0.0f }, { "stereoMode", 0.0f }, { "meterMode", 0.0f },
    };
    for (const auto& [id, expected] : defaults)
    {
        EXPECT_NEAR (parameter (processor, id).getValue(), expected, 1e-6f) << id;
        EXPECT_NEAR (parameter (processor, id).getDefaultValue(), expected, 1e-6f) << id;
    }
}

// Choices are compared exactly and in order, because a stored choice value is a position in these
// lists.
TEST (Parameters, ChoiceListsComeFromTheTables)
{
    OrvantaAudioProcessor processor;
    auto choices = [&] (const char* id) { return dynamic_cast<juce::AudioParameterChoice&> (parameter (processor, id)).choices; };

    EXPECT_EQ (choices ("cellType"), (juce::StringArray { "NEW - TYPE B", "AGED - TYPE B", "EARLY - TYPE A", "FAST - MODERN" }));
    EXPECT_EQ (choices ("outputTube"), (juce::StringArray { "PUNCH - 12BH7", "SMOOTH - 12AU7", "LARGE - 6SN7",
                                                             "AIR - ECC88", "CLEAN - 12AT7", "ROCK - 12AX7" }));
    EXPECT_EQ (choices ("stereoMode"), (juce::StringArray { "Link", "Dual", "M/S" }));
    EXPECT_EQ (choices ("meterMode"), (juce::StringArray { "Gain Reduction", "Output +4", "Output +10" }));
}

// If the range runs from 20 to 500 Hz, the skewed mapping start + (end - start) * x^(1/skew) gives
// 20 + 480 * 0.5^(1/0.36002) ≈ 20 + 70 = 90 Hz at the midpoint.
TEST (Parameters, SidechainSkewPutsNinetyHertzInTheMiddle)
{
    EXPECT_NEAR (sidechainHpfSkew(), 0.36002204f, 1e-7f);

    OrvantaAudioProcessor processor;
    auto& hpf = parameter (processor, "sidechainHpf");
    EXPECT_NEAR (hpf.convertFrom0to1 (0.5f), 90.0f, 1e-3f);
    EXPECT_EQ (hpf.getText (0.5f, 100), "90 Hz");
    EXPECT_EQ (hpf.getText (0.0f, 100), "OFF");
    EXPECT_EQ (hpf.getText (1.0f, 100), "500 Hz");
}

// Each plain value goes through convertTo0to1 and back out through getText, so both formatting and
// the round trip are covered.
TEST (Parameters, ValueTexts)
{
    struct Case { const char* id; float value; const char* text; };
    // Peak reduction shows a decimal only when the value has a fraction; gain always shows one
    // decimal with a plus sign above zero; the sidechain rounds to whole hertz and reads OFF
    // whenever that rounds to 20 (20.5 is OFF, 20.6 is 21 Hz); target reads OFF at zero and is
    // otherwise shown negated.
    const Case cases[] = {
        { "peakReduction", 40.0f, "40" },     { "peakReduction", 40.1f, "40.1" },
        { "peakReduction", 0.0f, "0" },       { "peakReduction", 100.0f, "100" },
        { "emphasis", 20.0f, "20 %" },        { "mix", 33.3f, "33.3 %" },
        { "mix", 100.0f, "100 %" },
        { "gain", 1.4f, "+1.4 dB" },          { "gain", 0.0f, "0.0 dB" },
        { "gain", 0.1f, "+0.1 dB" },          { "gain", -3.5f, "-3.5 dB" },
        { "gain", -10.0f, "-10.0 dB" },       { "gain", 30.0f, "+30.0 dB" },
        { "limit", 1.0f, "Limit" },           { "limit", 0.0f, "Compress" },
        { "sidechainHpf", 20.0f, "OFF" },     { "sidechainHpf", 20.5f, "OFF" },
        { "sidechainHpf", 20.6f, "21 Hz" },   { "sidechainHpf", 90.0f, "90 Hz" },
        { "sidechainHpf", 22.5f, "22 Hz" },   { "sidechainHpf", 23.5f, "24 Hz" }, // halves go to even
        { "target", 0.0f, "OFF" },            { "target", 0.5f, "-0.5 dB" },
        { "target", 6.0f, "-6.0 dB" },        { "target", 12.0f, "-12.0 dB" },
        { "cellType", 1.0f, "AGED - TYPE B" }, { "outputTube", 5.0f, "ROCK - 12AX7" },
        { "stereoMode", 2.0f, "M/S" },        { "meterMode", 1.0f, "Output +4" },
    };

    OrvantaAudioProcessor processor;
    for (const auto& c : cases)
    {
        auto& p = parameter (processor, c.id);
        // The message names both the ID and the plain value, because several cases share an ID.
        EXPECT_EQ (p.getText (p.convertTo0to1 (c.value), 100), c.text) << c.id << " at " << c.value;
    }
}

// Typed text goes through the default text-to-value conversion, which reads the leading number, so
// the dB and Hz suffixes are accepted.
TEST (Parameters, TypedTextUsesTheFrameworkDefaults)
{
    OrvantaAudioProcessor processor;
    auto& gain = parameter (processor, "gain");
    EXPECT_NEAR (gain.convertFrom0to1 (gain.getValueForText ("+6.0 dB")), 6.0f, 1e-4f);
    auto& hpf = parameter (processor, "sidechainHpf");
    EXPECT_NEAR (hpf.convertFrom0to1 (hpf.getValueForText ("120 Hz")), 120.0f, 1e-2f);
}

// Labels are the unit strings shown beside a value; the listed parameters whose texts already say
// what they mean carry an empty label.
TEST (Parameters, LabelsAsHostsShowThem)
{
    OrvantaAudioProcessor processor;
    const std::pair<const char*, const char*> labels[] = {
        { "peakReduction", "" }, { "gain", "dB" }, { "limit", "" }, { "sidechainHpf", "Hz" },
        { "emphasis", "%" }, { "mix", "%" }, { "target", "dB" }, { "stereoMode", "" },
    };
    for (const auto& [id, label] : labels)
        EXPECT_EQ (parameter (processor, id).getLabel(), label) << id;
}
