#pragma once

#include <juce_graphics/juce_graphics.h>

// The panel's pictures, decoded once through the framework's image cache.
//
// A picture this build does not carry comes back as a transparent image of the
// picture's size, so the panel still lays out and draws everything else. A
// picture that is present but does not decode comes back invalid, and the
// drawing code skips it.
juce::Image loadPanelImage (const juce::String& fileName);

// The image-cache key under which a picture is looked up first. Putting an image
// into the cache under this key replaces the embedded picture of that name.
juce::int64 panelImageCacheKey (const juce::String& fileName);

// The size that a picture of the panel has, or an empty size for an unknown name.
juce::Rectangle<int> panelImageBounds (const juce::String& fileName);
