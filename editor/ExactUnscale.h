#pragma once

#include <juce_graphics/juce_graphics.h>

// Undoes a uniform scale of a graphics context exactly: factors whose product
// with the scale is exactly 1 in single precision, applied one after the other
// as the context composes them. Through them an image made at device
// resolution reaches the device by a pure translation, pixel for pixel.
struct ExactUnscale
{
    // False when the scale has no such factors; not every scale has a single
    // one, and a second mends the last bit.
    bool find (float scale);

    void applyTo (juce::Graphics& g) const;

    float first = 1.0f, second = 1.0f;
};
