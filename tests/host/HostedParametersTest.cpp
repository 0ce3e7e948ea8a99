/*
 * Checks the parameter list a host sees after loading the built VST3 through HostedPlugin: the
 * eleven named parameters come first in a fixed order, each has the value text the host shows at
 * chosen normalised positions, and Gain's default and an automated change read back. Each test
 * makes its own instance and asserts it is non-null before looking anything up.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

TEST (HostedParameters, ElevenInOrderThenTheWrappersOwn)
{
    auto plugin = HostedPlugin::create();
    ASSERT_NE (plugin, nullptr);

    const juce::StringArray expected { "Peak Reduction", "Gain", "Limit", "Cell", "Output Tube", "Sidechain HPF",
                                       "Emphasis", "Mix", "Target", "Stereo", "Meter Mode" };
    const auto& parameters = plugin->getParameters();
    // At least twelve, not eleven, because the loop after the names expects one or more parameters
    // added by the framework's wrapper, Bypass among them.
    ASSERT_GE (parameters.size(), 12);
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ (parameters[i]->getName (256), expected[i]) << i;

    juce::StringArray extra;
    for (int i = expected.size(); i < parameters.size(); ++i)
        extra.add (parameters[i]->getName (256));
    // The joined list of extras is printed on failure, so it shows what the host got instead of
    // Bypass.
    EXPECT_TRUE (extra.contains ("Bypass")) << extra.joinIntoString (", ");
}

TEST (HostedParameters, ValueTextsAsTheHostShowsThem)
{
    auto plugin = HostedPlugin::create();
    ASSERT_NE (plugin, nullptr);

    struct Case { const char* name; float normalised; const char* text; };
    const Case cases[] = {
        { "Peak Reduction", 0.4f, "40" },       { "Gain", 0.25f, "0.0 dB" },
        { "Gain", 1.0f, "+30.0 dB" },           { "Limit", 1.0f, "Limit" },
        { "Cell", 1.0f, "FAST - MODERN" },      { "Output Tube", 0.0f, "PUNCH - 12BH7" },
        { "Sidechain HPF", 0.0f, "OFF" },       { "Sidechain HPF", 0.5f, "90 Hz" },
        { "Emphasis", 0.2f, "20 %" },           { "Mix", 1.0f, "100 %" },
        { "Target", 0.0f, "OFF" },              { "Target", 0.5f, "-6.0 dB" },
        { "Stereo", 0.5f, "Dual" },             { "Meter Mode", 1.0f, "Output +10" },
    };
    for (const auto& c : cases)
    {
        // Lookup is by display name, so a renamed parameter fails here with its case name.
        auto* parameter = HostedPlugin::findParameter (*plugin, c.name);
        ASSERT_NE (parameter, nullptr) << c.name;
        EXPECT_EQ (parameter->getText (c.normalised, 256), c.text) << c.name;
    }
}

TEST (HostedParameters, DefaultsAndAutomationRoundTrip)
{
    auto plugin = HostedPlugin::create();
    ASSERT_NE (plugin, nullptr);

    auto* gain = HostedPlugin::findParameter (*plugin, "Gain");
    ASSERT_NE (gain, nullptr);
    EXPECT_NEAR (gain->getValue(), 0.25f, 1e-6f);
    EXPECT_NEAR (gain->getDefaultValue(), 0.25f, 1e-6f);

    gain->setValueNotifyingHost (0.5f);
    EXPECT_NEAR (gain->getValue(), 0.5f, 1e-6f);
    // This is consistent with a linear map of 40 dB per normalised unit: 0.25 gives 0 dB, 0.5
    // gives +10 dB and 1.0 gives +30 dB, as in the text cases above.
    EXPECT_EQ (gain->getText (gain->getValue(), 256), "+10.0 dB");
}
