/*
 * Checks that the description the framework's VST3 scan reports has the name, vendor, version,
 * format, category and stereo channel counts that hosts store and display.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

TEST (PluginIdentity, DescriptionIsWhatHostsSee)
{
    const auto description = HostedPlugin::describe();
    EXPECT_EQ (description.name, "Orvanta");
    EXPECT_EQ (description.manufacturerName, "Mirt Audio");
    EXPECT_EQ (description.version, "0.9.1");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_EQ (description.category, "Fx|Dynamics");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
}
