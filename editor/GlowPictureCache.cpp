#include "editor/GlowPictureCache.h"

#include "editor/PixelAlignedPicture.h"

#include <algorithm>
#include <cstring>
#include <limits>

bool GlowPictureCache::mapsOntoDevicePixels (juce::Graphics& g, const juce::Component& window)
{
    const auto* parent = window.getParentComponent();
    if (parent == nullptr || parent->getParentComponent() == nullptr || parent->getPosition() != juce::Point<int>())
        return false;

    const auto t = parent->getTransform();
    const float scale = t.mat00;
    auto& context = g.getInternalContext();

    if (scale <= 0.0f || t.mat11 != scale || t.mat01 != 0.0f || t.mat10 != 0.0f || t.mat02 != 0.0f || t.mat12 != 0.0f
        || context.isVectorDevice() || context.getPhysicalPixelScaleFactor() != scale)
        return false;

    // The panel's picture beneath is painted only where the panel is in view: a
    // picture kept while the view's edge cut through the window would hold
    // nothing beyond that edge, and show that hole when the view is whole again
    // at the same scale. A window not wholly in view is drawn directly.
    const auto deviceArea = (window.getBounds().toFloat() * scale).getSmallestIntegerContainer();
    if (! PixelAlignedPicture::areaInView (*parent).contains (deviceArea))
        return false;

    const auto area = deviceArea.expanded (1)
                          .getIntersection ({ 0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max() });

    if (scale != keptScale || area != keptArea)
    {
        forget();
        keptScale = scale;
        keptArea = area;
        unscaleFound = unscale.find (scale);
    }

    return unscaleFound && ! keptArea.isEmpty();
}

void GlowPictureCache::forget()
{
    kept.clear();
    numRecentlyDrawn = nextRecentlyDrawn = 0;
    keptScale = 0.0f;
    keptArea = {};
}

GlowPictureCache::Kept* GlowPictureCache::find (const GlowWindowPicture& picture)
{
    for (auto& k : kept)
        if (k.picture == picture)
            return &k;
    return nullptr;
}

bool GlowPictureCache::drawnRecently (const GlowWindowPicture& picture) const
{
    for (size_t i = 0; i < numRecentlyDrawn; ++i)
        if (recentlyDrawn[i] == picture)
            return true;
    return false;
}

GlowPictureCache::Kept& GlowPictureCache::keep (const GlowWindowPicture& picture, juce::Image pixels)
{
    if (kept.size() < maxKept)
        return kept.emplace_back (Kept { picture, std::move (pixels), 0 });

    auto& oldest = *std::min_element (kept.begin(), kept.end(),
                                      [] (const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; });
    oldest = Kept { picture, std::move (pixels), 0 };
    return oldest;
}

juce::Image GlowPictureCache::render (const juce::Component& window,
                                      const std::function<void (juce::Graphics&)>& paintAll) const
{
    // As a snapshot of the editor draws the window: from the device's origin,
    // through its parent's scale, within its bounds; then only its area is kept.
    juce::Image scratch (juce::Image::ARGB, keptArea.getRight(), keptArea.getBottom(), true);
    {
        juce::Graphics sg (scratch);
        sg.addTransform (window.getParentComponent()->getTransform());
        if (sg.reduceClipRegion (window.getBounds()))
        {
            sg.setOrigin (window.getPosition());
            paintAll (sg);
        }
    }

    juce::Image pixels (juce::Image::ARGB, keptArea.getWidth(), keptArea.getHeight(), false);
    const juce::Image::BitmapData from (scratch, keptArea.getX(), keptArea.getY(), keptArea.getWidth(),
                                        keptArea.getHeight(), juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (pixels, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < keptArea.getHeight(); ++y)
        std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) (keptArea.getWidth() * from.pixelStride));
    return pixels;
}

void GlowPictureCache::paint (juce::Graphics& g, const juce::Component& window, const GlowWindowPicture& picture,
                              const std::function<void (juce::Graphics&)>& paintAll)
{
    if (! mapsOntoDevicePixels (g, window))
    {
        paintAll (g);
        return;
    }

    auto* shown = find (picture);
    if (shown == nullptr)
    {
        if (! drawnRecently (picture))
        {
            recentlyDrawn[nextRecentlyDrawn] = picture;
            nextRecentlyDrawn = (nextRecentlyDrawn + 1) % recentlyDrawnCount;
            numRecentlyDrawn = std::min (numRecentlyDrawn + 1, recentlyDrawnCount);
            paintAll (g);
            return;
        }

        shown = &keep (picture, render (window, paintAll));
    }

    shown->lastUse = ++uses;

    // Back in the parent's coordinates, then in device pixels.
    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (-window.getPosition());
    unscale.applyTo (g);
    g.drawImageAt (shown->pixels, keptArea.getX(), keptArea.getY());
}
