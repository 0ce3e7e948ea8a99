/*
 * Maps picture names to embedded data and known sizes. loadPanelImage tries three sources in
 * order: an image placed in the cache under panelImageCacheKey, then the embedded resource decoded
 * through the cache, then a transparent image of the table's size cached under a second key.
 * panelImageBounds serves that last step.
 */
#include "editor/PanelImages.h"

#include "editor/EmbeddedResources.h"

namespace
{
    struct PictureSize
    {
        const char* fileName;
        int width, height;
    };

    constexpr PictureSize panelPictures[] {
        { "panel_black.png", 1942, 809 },
        { "knob_large.png",  320,  320 },
        { "knob_small.png",  256,  256 },
        { "cell_off.png",    428,  510 },
        { "cell_glow.png",   428,  510 },
        { "tube_off.png",    182,  480 },
        { "tube_on.png",     182,  480 },
        { "vu.png",          1100, 550 },
        { "vu_cover.png",    1100, 550 },
        { "toggle_up.png",   190,  190 },
        { "toggle_down.png", 190,  190 },
    };
}

juce::Rectangle<int> panelImageBounds (const juce::String& fileName)
{
    for (const auto& picture : panelPictures)
        if (fileName == picture.fileName)
            return { picture.width, picture.height };

    return {};
}

juce::int64 panelImageCacheKey (const juce::String& fileName)
{
    return ("orvanta.panel.picture:" + fileName).hashCode64();
}

juce::Image loadPanelImage (const juce::String& fileName)
{
    if (auto replacement = juce::ImageCache::getFromHashCode (panelImageCacheKey (fileName)); replacement.isValid())
        return replacement;

    int size = 0;

    if (const char* data = findEmbeddedResource (fileName, size))
        return juce::ImageCache::getFromMemory (data, size);

    const auto bounds = panelImageBounds (fileName);

    // Not embedded and not in the table: an invalid image.
    if (bounds.isEmpty())
        return {};

    // A prefix of its own, so a cached blank is never found by the first lookup as a replacement.
    const auto blankKey = ("orvanta.panel.blank:" + fileName).hashCode64();

    if (auto blank = juce::ImageCache::getFromHashCode (blankKey); blank.isValid())
        return blank;

    juce::Image blank (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    juce::ImageCache::addImageToCache (blank, blankKey);
    return blank;
}
