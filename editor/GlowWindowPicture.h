#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// What a glow window's level changes in its picture: whether the glow is drawn,
// the colours of its stops (the alpha is a whole byte) and the opacity byte of
// the lit picture. Levels that give equal pictures draw the very same pixels,
// so a window is repainted only when its picture changes, and a picture once
// drawn can be shown again as it was.
struct GlowWindowPicture
{
    bool glowDrawn = false;
    std::array<juce::Colour, 3> stops {}; // stops a window does not use stay transparent
    juce::uint8 litOpacity = 0;

    bool sameGlow (const GlowWindowPicture& other) const noexcept
    {
        return glowDrawn == other.glowDrawn && stops == other.stops;
    }

    bool operator== (const GlowWindowPicture& other) const noexcept
    {
        return sameGlow (other) && litOpacity == other.litOpacity;
    }
};
