#pragma once

#include <juce_core/juce_core.h>

// The release this build belongs to.
namespace ReleaseInfo
{
    inline constexpr const char* version = JucePlugin_VersionString; // "0.9.1", from the build
    inline constexpr const char* channel = "Beta";
}

// True when the release channel is a beta ("beta" in any case).
bool isBetaBuild();
bool isBetaChannel (const juce::String& channelWord);

// "0.9.1 Beta": the version, then a blank and the channel word when there is one.
juce::String versionDisplayString();
juce::String composeVersionDisplayString (const juce::String& version, const juce::String& channelWord);
