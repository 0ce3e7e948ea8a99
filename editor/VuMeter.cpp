/*
 * Draws the needle meter from two images and vector parts, all laid out in 1774-unit face space
 * and scaled by width / 1774. setValue smooths the level towards each new reading. It repaints
 * only thin bands around the old and new needle positions, and requestedAngle remembers the last
 * one. paint draws the face and then clips to the rounded glass. Inside that clip it draws the
 * numerals, the label, the needle shadow and the needle, then the cover image and the glint. paint
 * uses the same angle formula as setValue, so the repainted bands line up with what gets drawn.
 */
#include "editor/VuMeter.h"

#include "editor/PanelFont.h"
#include "editor/PanelImages.h"
#include "editor/PanelPalette.h"
#include "editor/VuScale.h"

#include <cmath>
#include <limits>

// The pivot lies far below the glass, whose bottom is at 148 + 590 = 738, so only the outer part
// of the 1465-unit needle shows.
const juce::Point<float> VuMeter::pivot { 885.0f, 1730.0f };
const juce::Rectangle<float> VuMeter::glassArea { 158.0f, 148.0f, 1459.0f, 590.0f };

// The shadow is drawn first so the needle covers it; it is wider and shifted 4 by 3 pixels.
const VuMeter::NeedleLayer VuMeter::needleLayers[2] = {
    { 3.4f, 1.6f, { 4.0f, 3.0f }, juce::Colour (0xff000000).withAlpha (0.16f) }, // the shadow
    { 2.6f, 1.1f, {}, juce::Colour (0xff17110c) },
};

namespace
{
    constexpr float lowestDb = -22.0f;
    constexpr float highestDb = 3.6f;
    constexpr float followFraction = 0.35f;
    constexpr float glassCornerRadius = 46.0f;
}

// requestedAngle is initialised from valueDb, which is declared before it and is already 0 dB,
// matching the first paint.
VuMeter::VuMeter()
    : faceImage (loadPanelImage ("vu.png")),
      coverImage (loadPanelImage ("vu_cover.png")),
      requestedAngle (vuNeedleAngleDegrees (valueDb) * vuDegreesToRadians)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

VuMeter::~VuMeter() = default;

// Worked example: at 0 dB, an input of -10 moves the needle to -3.5; an input of 10 is clamped to
// 3.6 and moves it to 1.26.
void VuMeter::setValue (float db)
{
    // A level that is not a number would freeze the needle for good; it is skipped.
    if (! std::isnan (db))
        valueDb += (juce::jlimit (lowestDb, highestDb, db) - valueDb) * followFraction;

    // The needle is the only part of the picture that the value moves, and its
    // angle is all the needle's drawing depends on.
    const float angle = vuNeedleAngleDegrees (valueDb) * vuDegreesToRadians;
    // The angles are compared exactly; once valueDb stops changing, the angle is equal and nothing
    // is repainted.
    if (angle == requestedAngle)
        return;

    // Both positions are repainted; without the old one, a stale needle would stay on screen.
    repaintNeedle (requestedAngle);
    repaintNeedle (angle);
    requestedAngle = angle;
}

void VuMeter::setLabel (const juce::String& text)
{
    if (text == label)
        return;

    label = text;
    repaint();
}

void VuMeter::mouseUp (const juce::MouseEvent& event)
{
    if (onClick == nullptr)
        return;

    // The click fires only if the mouse is released inside the bounds, so dragging off the meter
    // cancels it.
    if (event.x >= 0 && event.y >= 0 && event.x < getWidth() && event.y < getHeight())
        onClick();
}

float VuMeter::scale() const noexcept
{
    // For example, a width of 887 gives a scale of 0.5.
    return (float) getWidth() / faceWidth;
}

// Around the pivot, pointing straight up: base left, tip left, tip right, base right.
std::array<juce::Point<float>, 4> VuMeter::needleCorners (const NeedleLayer& layer) const
{
    // The widths are in pixels and stay unscaled; only the length follows the component's size.
    const float length = needleLength * scale();
    return { { { -layer.baseWidth / 2.0f, 0.0f }, { -layer.tipWidth / 2.0f, -length },
               { layer.tipWidth / 2.0f, -length }, { layer.baseWidth / 2.0f, 0.0f } } };
}

juce::Path VuMeter::makeNeedlePath (const NeedleLayer& layer) const
{
    const auto corners = needleCorners (layer);

    juce::Path needle;
    needle.startNewSubPath (corners[0]);
    for (size_t i = 1; i < corners.size(); ++i)
        needle.lineTo (corners[i]);
    needle.closeSubPath();
    return needle;
}

juce::AffineTransform VuMeter::needleTransform (float angleRadians, juce::Point<float> pixelOffset) const
{
    // The offset is added after scaling, so the shadow sits the same number of pixels away at any
    // size.
    const auto pivotInPixels = pivot * scale() + pixelOffset;
    // The needle is rotated about its own origin, which is its base, and then moved onto the
    // scaled pivot.
    return juce::AffineTransform::rotation (angleRadians).translated (pivotInPixels);
}

void VuMeter::repaintNeedle (float angleRadians)
{
    // The needle is long and thin: its bounding box at a slant would cover most
    // of the glass, so it is repainted as a stack of short bands, each as wide
    // as the needle and its shadow within it. Only the part over the glass is drawn.
    const auto glass = glassArea * scale();

    // Each layer's corners where paint puts them.
    const auto quadOf = [&] (const NeedleLayer& layer)
    {
        const auto t = needleTransform (angleRadians, layer.pixelOffset);
        auto corners = needleCorners (layer);
        for (auto& corner : corners)
            corner = corner.transformedBy (t);
        return corners;
    };
    const std::array<juce::Point<float>, 4> quads[] = { quadOf (needleLayers[0]), quadOf (needleLayers[1]) };

    constexpr int bands = 12;
    // For example, at scale 0.5 the glass is 295 pixels tall, so each band is about 24.6 pixels.
    const float bandHeight = glass.getHeight() / (float) bands;

    for (int b = 0; b < bands; ++b)
    {
        const float top = glass.getY() + (float) b * bandHeight;
        const float bottom = top + bandHeight;
        // The sentinels leave left above right unless some point of either quad falls in the band.
        float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();

        // Each quad's extent across the band: its corners inside the band and
        // the points where its edges cross the band's top and bottom.
        for (const auto& quad : quads)
        {
            for (int i = 0; i < 4; ++i)
            {
                const auto a = quad[(size_t) i];
                const auto c = quad[(size_t) (i + 1) % 4];

                for (const auto p : { a, c })
                    if (p.y >= top && p.y <= bottom)
                    {
                        left = juce::jmin (left, p.x);
                        right = juce::jmax (right, p.x);
                    }

                for (const float y : { top, bottom })
                    if ((a.y - y) * (c.y - y) < 0.0f)
                    {
                        const float x = a.x + (c.x - a.x) * (y - a.y) / (c.y - a.y);
                        left = juce::jmin (left, x);
                        right = juce::jmax (right, x);
                    }
            }
        }

        // Bands the needle misses are skipped; the 2-pixel margin covers antialiased edges.
        if (left <= right)
            repaint (juce::Rectangle<float>::leftTopRightBottom (left, top, right, bottom)
                         .expanded (2.0f).getSmallestIntegerContainer());
    }
}

void VuMeter::drawNumerals (juce::Graphics& g) const
{
    const float s = scale();
    g.setFont (makePanelFont (52.0f * s, juce::Font::plain, 0.0f));

    // Each numeral sits 38 units beyond its point's radius, with the angle measured from vertical
    // and clockwise positive.
    for (const auto& point : vuScale)
    {
        // Positive dB numerals are drawn red.
        g.setColour (point.db > 0.0f ? juce::Colour (0xffb8261c) : vuInkColour.withAlpha (0.9f));

        const float angle = point.angleDegrees * vuDegreesToRadians;
        const float r = point.radius + 38.0f;
        const juce::Point<float> centre { pivot.x + std::sin (angle) * r, pivot.y - std::cos (angle) * r };

        // The absolute value is cast to int, so -3 prints as "3" and fractions are cut off.
        g.drawText (juce::String ((int) std::abs (point.db)),
                    juce::Rectangle<float> (90.0f * s, 56.0f * s).withCentre (centre * s),
                    juce::Justification::centred, true);
    }
}

void VuMeter::drawLabel (juce::Graphics& g) const
{
    const float s = scale();
    g.setColour (vuInkColour.withAlpha (0.8f));
    g.setFont (makePanelFont (34.0f * s, juce::Font::plain, 0.14f));
    // The label is centred at face point (885, 575), straight above the pivot.
    g.drawText (label, juce::Rectangle<float> (800.0f * s, 40.0f * s).withCentre (juce::Point<float> (885.0f, 575.0f) * s),
                juce::Justification::centred, true);
}

void VuMeter::drawGlint (juce::Graphics& g) const
{
    // The glint is built in face units and scaled when it is filled.
    const auto& glass = glassArea;

    juce::Path glint;
    glint.startNewSubPath (glass.getX(), glass.getY());
    glint.lineTo (glass.getRight(), glass.getY());
    glint.lineTo (glass.getRight(), glass.getY() + 0.18f * glass.getHeight());
    glint.quadraticTo (glass.getX() + 0.5f * glass.getWidth(), glass.getY() + 0.36f * glass.getHeight(),
                       glass.getX(), glass.getY() + 0.26f * glass.getHeight());
    glint.closeSubPath();

    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.fillPath (glint, juce::AffineTransform::scale (scale()));
}

void VuMeter::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const float s = scale();

    // If an image failed to load, its layer is skipped and the rest is still drawn.
    if (faceImage.isValid())
        g.drawImage (faceImage, bounds, juce::RectanglePlacement::stretchToFit);

    {
        // The glass clip is undone when this scope ends.
        juce::Graphics::ScopedSaveState clipToGlass (g);

        juce::Path glass;
        glass.addRoundedRectangle (glassArea, glassCornerRadius);
        // The clip path is in face units and is scaled to pixels here.
        g.reduceClipRegion (glass, juce::AffineTransform::scale (s));

        drawNumerals (g);
        drawLabel (g);

        const float angle = vuNeedleAngleDegrees (valueDb) * vuDegreesToRadians;

        for (const auto& layer : needleLayers)
        {
            g.setColour (layer.colour);
            g.fillPath (makeNeedlePath (layer), needleTransform (angle, layer.pixelOffset));
        }

        // The cover image is drawn inside the glass clip and over the needle.
        if (coverImage.isValid())
            g.drawImage (coverImage, bounds, juce::RectanglePlacement::stretchToFit);

        drawGlint (g);
    }
}
