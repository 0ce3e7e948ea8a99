#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artgen
{

// Shared materials of the pictures: gold engraving, brass, arches and screws.
// Light falls from the top left throughout, so shadows fall down and right.

namespace palette
{
    const juce::Colour goldTrim    { 0xffc9a666 };
    const juce::Colour lightGold   { 0xffe2c27e };
    const juce::Colour creamGold   { 0xffe8d09e };
    const juce::Colour creamText   { 0xffead6ab };
    const juce::Colour vuInk       { 0xff1e140c };
    const juce::Colour cellGlow    { 0xff5dffc8 };
    const juce::Colour nearBlack   { 0xff0e0b09 };
}

// A blank picture: transparent for pictures with an alpha channel, black for
// opaque ones. Always the software renderer, so results do not depend on the
// machine's graphics stack.
juce::Image makeCanvas (int width, int height, bool opaque);

// Gold leaf across the height of an area: pale at the top, deep at the bottom.
juce::ColourGradient goldGradient (float top, float bottom, float alpha = 1.0f);

// Brass of a turned part lit from the top left, over the given bounds.
juce::ColourGradient brassGradient (juce::Rectangle<float> bounds);

// Text cut into the front and filled with gold: a dark lip up and to the left,
// a faint lit lip down and to the right, the gold fill over both.
void drawGoldEngraving (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                        juce::Justification justification, const juce::Font& font);

// Text printed in ink, as on a meter scale.
void drawInk (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
              juce::Justification justification, const juce::Font& font, juce::Colour ink);

// Width of a single line of text in a font.
float textWidth (const juce::Font& font, const juce::String& text);

// A window opening with a semicircular top over the full width of `area`.
juce::Path archPath (juce::Rectangle<float> area);

// A slotted screw head seen from the front.
enum class ScrewFinish { brass, steel };
void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle, ScrewFinish finish);

// Fills a path with a soft shadow made of a few translucent grown copies.
void drawSoftShadow (juce::Graphics& g, const juce::Path& shape, juce::Point<float> offset,
                     float spread, float alpha, int passes = 6);

// Angle measured clockwise from twelve o'clock, as the knobs turn.
inline juce::Point<float> pointOnDial (juce::Point<float> centre, float radius, float angle) noexcept
{
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

} // namespace artgen
