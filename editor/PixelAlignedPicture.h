#pragma once

#include <juce_graphics/juce_graphics.h>

// A picture drawn at (0, 0) of a component that is shown scaled. Resampling the
// picture to the screen's scale is the dearest thing a repaint can do, so it is
// done once per scale into a copy, which every later paint copies pixel for
// pixel: the result is the same as drawing the picture itself with the whole
// component in view. The copy is remade when the scale changes.
class PixelAlignedPicture
{
public:
    // scale: the component's own uniform scale (its transform's x scale). The
    // copy is used only where the context maps the component onto whole device
    // pixels at exactly that scale (the editor in its window); anywhere else
    // the picture is drawn directly.
    void draw (juce::Graphics& g, const juce::Image& picture, float scale);

    // The copy in use, for tests; invalid until a paint has made one.
    const juce::Image& getCopy() const noexcept { return copy; }

private:
    juce::Image copy;
    juce::Image copiedFrom;
    float copiedScale = 0.0f;
    float inverseScale = 0.0f;
};
