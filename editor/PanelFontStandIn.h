#pragma once

#include <juce_graphics/juce_graphics.h>

// Temporary: the editor's shared panel font and version helpers live in
// editor/PanelFont.h and editor/VersionInfo.h once those are merged. These
// stand-ins carry the same names and signatures in a namespace of their own;
// switching over means including those headers instead and dropping the
// using-declarations next to each include of this file.
namespace panelFontStandIn
{
    inline juce::Font makePanelFont (float height, int styleFlags, float kerningFactor)
    {
        return juce::Font ("Georgia", height, styleFlags).withExtraKerningFactor (kerningFactor);
    }

    inline juce::String versionDisplayString()
    {
        return juce::String (JucePlugin_VersionString) + " Beta";
    }

    inline bool isBetaBuild()
    {
        return juce::String ("Beta").containsIgnoreCase ("beta");
    }
}
