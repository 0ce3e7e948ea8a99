#pragma once

#include "editor/ExactUnscale.h"
#include "editor/GlowWindowPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

// The device pixels of the pictures an opaque glow window shows most often.
// Idle, a window's level wanders among a handful of pictures: each one that
// comes back is drawn once more, the way a snapshot of the editor draws it, and
// from then on copied, pixel for pixel, instead of being composed again from
// the backdrop, the glow and two resampled pictures. A picture seen only once
// is drawn directly, so a window whose level keeps moving costs what it did.
// Kept pictures are used only where the window's parent maps onto whole device
// pixels at exactly its own scale (the editor in its window) and the window is
// wholly in view; anywhere else every picture is drawn directly.
class GlowPictureCache
{
public:
    // paintAll draws the window's whole picture, backdrop included, into a
    // context in the window's coordinates.
    void paint (juce::Graphics& g, const juce::Component& window, const GlowWindowPicture& picture,
                const std::function<void (juce::Graphics&)>& paintAll);

    // For a new backdrop: every picture kept holds the old one.
    void forget();

    int numKept() const noexcept { return (int) kept.size(); }

private:
    struct Kept
    {
        GlowWindowPicture picture;
        juce::Image pixels; // covering keptArea
        juce::uint32 lastUse;
    };

    static constexpr size_t maxKept = 8;
    static constexpr size_t recentlyDrawnCount = 8;

    bool mapsOntoDevicePixels (juce::Graphics& g, const juce::Component& window);
    Kept* find (const GlowWindowPicture& picture);
    bool drawnRecently (const GlowWindowPicture& picture) const;
    Kept& keep (const GlowWindowPicture& picture, juce::Image pixels);
    juce::Image render (const juce::Component& window, const std::function<void (juce::Graphics&)>& paintAll) const;

    std::vector<Kept> kept;
    std::array<GlowWindowPicture, recentlyDrawnCount> recentlyDrawn {};
    size_t numRecentlyDrawn = 0, nextRecentlyDrawn = 0;
    juce::uint32 uses = 0;

    // The mapping every kept picture was made for.
    float keptScale = 0.0f;
    juce::Rectangle<int> keptArea; // the window's device pixels, with a pixel to spare
    ExactUnscale unscale;
    bool unscaleFound = false;
};
