#pragma once

#include "editor/ExactUnscale.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A picture that a scaled component draws at its (0, 0). Resampling the picture
// to the screen's scale is the dearest thing a repaint does, so it is done once
// per scale into a copy, which every later paint copies pixel for pixel: the
// result is what drawing the picture itself gives with the whole component in
// view. The copy is remade when the scale or the size in view changes.
class PixelAlignedPicture
{
public:
    // component: the one painting, with a uniform scale as its transform, at the
    // origin of its (unscaled) parent. The copy is used where the context maps
    // the component onto whole device pixels at exactly that scale (the editor in
    // its window); anywhere else the picture is drawn directly.
    void draw (juce::Graphics& g, const juce::Image& picture, const juce::Component& component);

    // The part of the component its parent shows, in the parent's coordinates:
    // the copy covers that and no more.
    static juce::Rectangle<int> areaInView (const juce::Component& component);

    // The copy in use, for tests; invalid until a paint has made one.
    const juce::Image& getCopy() const noexcept { return copy; }

private:
    bool remake (const juce::Image& picture, float scale, juce::Rectangle<int> inView);

    juce::Image copy, copiedFrom;
    float copiedScale = 0.0f;
    juce::Rectangle<int> copiedView;
    ExactUnscale unscale;
};
