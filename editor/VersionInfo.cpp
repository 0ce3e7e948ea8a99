/*
 * Derives the beta flag and the displayed version text from ReleaseInfo, through helpers that take
 * the words as arguments.
 */
#include "editor/VersionInfo.h"

bool isBetaChannel (const juce::String& channelWord)
{
    return channelWord.containsIgnoreCase ("beta");
}

bool isBetaBuild()
{
    return isBetaChannel (ReleaseInfo::channel);
}

juce::String composeVersionDisplayString (const juce::String& version, const juce::String& channelWord)
{
    // An empty channel adds no trailing blank.
    if (channelWord.isEmpty())
        return version;

    return version + " " + channelWord;
}

juce::String versionDisplayString()
{
    return composeVersionDisplayString (ReleaseInfo::version, ReleaseInfo::channel);
}
