#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// What a glow window's levels change in its picture: whether the glow is drawn,
// the colours of its stops (the alpha is a whole byte) and the opacity byte of
// the lit picture. Levels that give equal pictures draw the very same pixels,
// so the panel's timer repaints a window only when its picture changes.
struct GlowWindowPicture
{
    bool glowDrawn = false;
    std::array<juce::Colour, 3> stops {}; // stops a window does not use stay transparent
    juce::uint8 litOpacity = 0;

    bool sameGlow (const GlowWindowPicture& other) const noexcept
    {
        return glowDrawn == other.glowDrawn && stops == other.stops;
    }
};

// The picture area of a glow window: its bounds less the margin the glow
// spreads into.
inline juce::Rectangle<float> glowWindowPictureArea (const juce::Component& window, float margin)
{
    return { margin, margin, juce::jmax ((float) window.getWidth() - 2.0f * margin, 0.0f),
             juce::jmax ((float) window.getHeight() - 2.0f * margin, 0.0f) };
}

// Asks for a repaint of what differs between the picture last asked for and the
// next one: the glow's reach (the bounds of its gradient circle, beyond which
// the gradient is transparent) when the glow changed, the picture area when the
// lit picture's opacity did.
inline void repaintGlowWindowChanges (juce::Component& window, const GlowWindowPicture& shown,
                                      const GlowWindowPicture& next, juce::Rectangle<float> glowReach,
                                      juce::Rectangle<float> pictureArea)
{
    if (! shown.sameGlow (next))
        window.repaint (glowReach.expanded (2.0f).getSmallestIntegerContainer());

    if (shown.litOpacity != next.litOpacity)
        window.repaint (pictureArea.expanded (2.0f).getSmallestIntegerContainer());
}
