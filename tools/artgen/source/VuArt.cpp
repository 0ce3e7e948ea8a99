/*
 * Paints the VU meter's face and its pivot cover, each as an 1100 by 550 picture. Drawing happens
 * in face units scaled by toPixels, using the shared geometry vuBezel, vuGlass, vuPivot and the
 * vuScale table of dB, angle and radius points. drawVuFace works in three passes: the bezel and
 * card through one Graphics; paper grain written directly into the pixels once that Graphics's
 * scope has ended; then a second Graphics for the window shade and the scale clipped to the glass.
 * vuAngleFor converts decibels to a scale angle and places the minor ticks.
 */
#include "VuArt.h"

#include "ArtFonts.h"
#include "ArtKit.h"
#include "Noise.h"

namespace artgen
{

namespace
{
    using juce::Rectangle;
    using juce::Point;

    constexpr int pictureWidth = 1100, pictureHeight = 550;
    // Every Graphics here applies this scale, so shapes stay in face units. addPaperGrain works on
    // raw pixels and multiplies vuGlass by it itself.
    constexpr float toPixels = (float) pictureWidth / vuFaceUnits;

    const juce::Colour scaleRed { 0xffb8261c };

    const auto bezel = vuBezel;
    constexpr float bezelCorner = 58.0f, glassCorner = 46.0f;

    float radians (float degrees) { return degrees * juce::MathConstants<float>::pi / 180.0f; }

    // Radius of the printed arc at an angle: a smooth curve through the scale
    // points (Catmull-Rom in angle), continued flat past the ends.
    float arcRadiusAt (float angleDegrees)
    {
        const auto n = (int) vuScale.size();
        // Beyond either end of the table the radius is held at that end's value.
        if (angleDegrees <= vuScale.front().angleDegrees) return vuScale.front().radius;
        if (angleDegrees >= vuScale.back().angleDegrees)  return vuScale.back().radius;

        // Stops at the first point whose angle reaches the target. The early returns guarantee it
        // stops inside the table with i ≥ 1.
        int i = 1;
        while (vuScale[(size_t) i].angleDegrees < angleDegrees)
            ++i;

        const auto& p1 = vuScale[(size_t) (i - 1)];
        const auto& p2 = vuScale[(size_t) i];
        // Neighbour indices are clamped, so the first and last segments reuse an end point and get
        // one-sided slopes.
        const auto& p0 = vuScale[(size_t) juce::jmax (0, i - 2)];
        const auto& p3 = vuScale[(size_t) juce::jmin (n - 1, i + 1)];
        const auto t = (angleDegrees - p1.angleDegrees) / (p2.angleDegrees - p1.angleDegrees);
        const auto h = p2.angleDegrees - p1.angleDegrees;
        // Catmull-Rom tangents: the slope across the neighbouring points, times the segment width
        // h as the Hermite form expects. The 1e-3 floor avoids dividing by zero if two points
        // share an angle.
        const auto m1 = (p2.radius - p0.radius) / juce::jmax (1.0e-3f, p2.angleDegrees - p0.angleDegrees) * h;
        const auto m2 = (p3.radius - p1.radius) / juce::jmax (1.0e-3f, p3.angleDegrees - p1.angleDegrees) * h;
        const auto t2 = t * t, t3 = t2 * t;
        // Cubic Hermite basis: t = 0 gives p1.radius and t = 1 gives p2.radius, so the curve
        // passes through every table point.
        return (2.0f * t3 - 3.0f * t2 + 1.0f) * p1.radius + (t3 - 2.0f * t2 + t) * m1
             + (-2.0f * t3 + 3.0f * t2) * p2.radius + (t3 - t2) * m2;
    }

    Point<float> onScale (float angleDegrees, float offset)
    {
        // `offset` is added to the printed arc's radius along the ray from vuPivot, so bands and
        // ticks follow the arc's varying radius.
        return pointOnDial (vuPivot, arcRadiusAt (angleDegrees) + offset, radians (angleDegrees));
    }

    juce::Path arcBand (float fromDegrees, float toDegrees, float inner, float outer)
    {
        juce::Path p;
        // Because the arc's radius varies, a band is built as a 120-segment polygon rather than a
        // true arc. It runs along the outer edge forward, then back along the inner edge, and
        // closes into one shape.
        const int steps = 120;
        for (int i = 0; i <= steps; ++i)
        {
            const auto a = fromDegrees + (toDegrees - fromDegrees) * (float) i / (float) steps;
            if (i == 0) p.startNewSubPath (onScale (a, outer)); else p.lineTo (onScale (a, outer));
        }
        for (int i = steps; i >= 0; --i)
            p.lineTo (onScale (fromDegrees + (toDegrees - fromDegrees) * (float) i / (float) steps, inner));
        p.closeSubPath();
        return p;
    }

    void drawTick (juce::Graphics& g, float angleDegrees, float inner, float outer, float width, juce::Colour colour)
    {
        g.setColour (colour);
        g.drawLine ({ onScale (angleDegrees, inner), onScale (angleDegrees, outer) }, width);
    }

    void drawBezel (juce::Graphics& g)
    {
        juce::Path outer;
        outer.addRoundedRectangle (bezel, bezelCorner);

        juce::Path glass;
        glass.addRoundedRectangle (vuGlass, glassCorner);

        // Black satin bezel, lit along its upper left edge.
        juce::ColourGradient body (juce::Colour (0xff2b2724), bezel.getX(), bezel.getY(),
                                   juce::Colour (0xff0b0a09), bezel.getRight(), bezel.getBottom(), false);
        body.addColour (0.5, juce::Colour (0xff171513));
        g.setGradientFill (body);
        g.fillPath (outer);

        juce::Path rim;
        rim.addRoundedRectangle (bezel.reduced (3.0f), bezelCorner - 3.0f);
        juce::ColourGradient rimLight (juce::Colour (0x70fff4e0), bezel.getX(), bezel.getY(),
                                       juce::Colour (0x10fff4e0), bezel.getRight(), bezel.getBottom(), false);
        g.setGradientFill (rimLight);
        g.strokePath (rim, juce::PathStrokeType (4.0f));
        g.setColour (juce::Colours::black);
        g.strokePath (outer, juce::PathStrokeType (3.0f));

        // The chamfer down to the glass: its lower right walls face the light.
        juce::Path chamfer;
        chamfer.addRoundedRectangle (vuGlass.expanded (16.0f), glassCorner + 16.0f);
        juce::ColourGradient wall (juce::Colour (0xff060505), vuGlass.getX(), vuGlass.getY(),
                                   juce::Colour (0xff5d554c), vuGlass.getRight(), vuGlass.getBottom(), false);
        wall.addColour (0.6, juce::Colour (0xff1c1917));
        g.setGradientFill (wall);
        g.fillPath (chamfer);

        // Four small screws hold the bezel.
        const float sx = 42.0f, sy = 38.0f;
        // Screws sit 42 in from the bezel's sides and 38 from its top and bottom.
        const std::array<Point<float>, 4> screws {{ { bezel.getX() + sx, bezel.getY() + sy },
                                                    { bezel.getRight() - sx, bezel.getY() + sy },
                                                    { bezel.getX() + sx, bezel.getBottom() - sy },
                                                    { bezel.getRight() - sx, bezel.getBottom() - sy } }};
        // The slot angle grows by 0.9 per screw, so no two slots line up.
        float slot = 0.5f;
        for (auto p : screws)
        {
            drawScrew (g, p, 14.0f, slot, ScrewFinish::steel);
            slot += 0.9f;
        }
    }

    void drawFacePaper (juce::Graphics& g)
    {
        juce::Path glass;
        glass.addRoundedRectangle (vuGlass, glassCorner);

        // Warm cream card lit by two lamps below the scale.
        juce::ColourGradient card (juce::Colour (0xfff6e7c0), vuPivot.x, 470.0f,
                                   juce::Colour (0xffb99766), vuPivot.x + 900.0f, 470.0f, true);
        card.addColour (0.45, juce::Colour (0xffeed9a9));
        card.addColour (0.8, juce::Colour (0xffd0b07a));
        g.setGradientFill (card);
        g.fillPath (glass);

        // Each lamp adds a translucent radial glow of radius 420. Filling only the glass path
        // keeps it on the card.
        for (auto lampX : { 560.0f, 1210.0f })
        {
            juce::ColourGradient lamp (juce::Colour (0x40ffd070), lampX, 760.0f,
                                       juce::Colour (0x00ffd070), lampX + 420.0f, 760.0f, true);
            g.setGradientFill (lamp);
            g.fillPath (glass);
        }
    }

    void drawScale (juce::Graphics& g)
    {
        const auto ink = palette::vuInk;
        const auto first = vuScale.front().angleDegrees, last = vuScale.back().angleDegrees;
        // The angle of 0 dB, where the thin arc changes from ink to red.
        const auto zero = vuAngleFor (0.0f);

        // The main arc, the red band over the overload range.
        g.setColour (ink);
        g.fillPath (arcBand (first, zero, -2.5f, 2.5f));
        g.setColour (scaleRed);
        g.fillPath (arcBand (zero, last, -2.5f, 2.5f));
        // Over the overload range, a second red band widens the arc outward from 2.5 to 16.
        g.fillPath (arcBand (zero, last, 2.5f, 16.0f));

        // A finer inner arc for the minor ticks.
        g.setColour (ink.withAlpha (0.8f));
        g.fillPath (arcBand (first, last, -31.5f, -29.5f));

        for (const auto& p : vuScale)
        {
            const auto colour = p.db > 0.0f ? scaleRed : ink;
            // A major tick at every table point. Ticks at 0 dB and above reach out to 16 over the
            // red band, the rest to 10; only ticks above 0 dB are red, so the 0 dB tick stays ink.
            drawTick (g, p.angleDegrees, -34.0f, p.db >= 0.0f ? 16.0f : 10.0f, 6.0f, colour);
        }

        // Minor ticks between the table points, from −30 to −12, starting inside the fine arc at
        // −31.5 to −29.5.
        for (auto db : { -15.0f, -12.0f, -8.5f, -6.0f, -4.0f, -2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f })
            drawTick (g, vuAngleFor (db), -30.0f, -12.0f, 3.0f, db > 0.0f ? scaleRed : ink);

        // The two ends of the scale.
        g.setColour (ink);
        g.fillEllipse (Rectangle<float> (12.0f, 12.0f).withCentre (onScale (first, 0.0f)));
        g.setColour (scaleRed);
        g.fillEllipse (Rectangle<float> (12.0f, 12.0f).withCentre (onScale (last, 0.0f)));

        drawInk (g, "VU", Rectangle<float> (400.0f, 120.0f).withCentre ({ vuPivot.x, 440.0f }),
                 juce::Justification::centred, serifFont (104.0f, SerifWeight::semiBold, 0.06f), ink.withAlpha (0.92f));
    }

    void addPaperGrain (juce::Image& image)
    {
        // A faint fibre in the card, only inside the glass window.
        const LatticeNoise grain (4409);
        // The glass rectangle in pixels, rounded outward to whole pixels. x and y below are
        // relative to it, so the BitmapData covers only the window.
        const auto window = (vuGlass * toPixels).getSmallestIntegerContainer();
        juce::Image::BitmapData pixels (image, window.getX(), window.getY(), window.getWidth(), window.getHeight(),
                                        juce::Image::BitmapData::readWrite);

        for (int y = 0; y < window.getHeight(); ++y)
        {
            for (int x = 0; x < window.getWidth(); ++x)
            {
                const auto c = pixels.getPixelColour (x, y);
                // Skips pixels that are not fully opaque, such as the rounded corners' antialiased
                // edges, and dark ones below brightness 0.45, so the grain lands only on lit card.
                if (c.getAlpha() < 255 || c.getBrightness() < 0.45f)
                    continue;

                // x is divided by 2.2 and y by 3.5, so the noise changes more slowly down the card
                // than across it and the fibres run vertically. A centred value of 0.2 multiplies
                // brightness by 1.014.
                const auto n = grain.fractal ((float) x / 2.2f, (float) y / 3.5f, 2) - 0.5f;
                pixels.setPixelColour (x, y, c.withMultipliedBrightness (1.0f + 0.07f * n));
            }
        }
    }

    void drawWindowShade (juce::Graphics& g)
    {
        // The bezel shades the top and left of the card.
        juce::Path glass;
        glass.addRoundedRectangle (vuGlass, glassCorner);
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (glass);

        juce::Path frame;
        frame.addRectangle (vuGlass.expanded (200.0f));
        juce::Path hole;
        // The hole is the glass moved 16 right and 26 down. With even-odd winding only the frame's
        // top and left strips fall inside the glass clip, and those cast the shade.
        hole.addRoundedRectangle (vuGlass.translated (16.0f, 26.0f), glassCorner);
        frame.addPath (hole);
        frame.setUsingNonZeroWinding (false);
        drawSoftShadow (g, frame, { 0.0f, 0.0f }, 22.0f, 0.55f, 8);
    }
}

float vuAngleFor (float db)
{
    // Outside the table the angle changes linearly with dB: 0.4302 degrees per dB below it and
    // 4.1089993 above it.
    if (db <= vuScale.front().db)
        return (db + 20.0f) * 0.4302f + vuScale.front().angleDegrees;
    if (db >= vuScale.back().db)
        return (db - 3.0f) * 4.1089993f + vuScale.back().angleDegrees;

    // The same bracketing search as arcRadiusAt, but on dB; the early returns keep it inside the
    // table.
    size_t i = 1;
    while (vuScale[i].db < db)
        ++i;

    const auto& lo = vuScale[i - 1];
    const auto& hi = vuScale[i];
    const auto gain = [] (float d) { return std::pow (10.0f, d / 20.0f); };
    // Interpolates in linear gain rather than dB. Between −6 and 0 dB, t = 0.5 falls at gain 0.75,
    // which is about −2.5 dB, not −3.
    const auto t = (gain (db) - gain (lo.db)) / (gain (hi.db) - gain (lo.db));
    return lo.angleDegrees + t * (hi.angleDegrees - lo.angleDegrees);
}

juce::Image drawVuFace()
{
    auto image = makeCanvas (pictureWidth, pictureHeight, false);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (toPixels));
        drawBezel (g);
        drawFacePaper (g);
    }

    // Grain goes in after the card and before the shade and scale, so the ink and shadow
    // themselves stay unmarked.
    addPaperGrain (image);

    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (toPixels));
    drawWindowShade (g);
    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path glass;
        glass.addRoundedRectangle (vuGlass, glassCorner);
        g.reduceClipRegion (glass);
        drawScale (g);
    }
    return image;
}

juce::Image drawVuCover()
{
    auto image = makeCanvas (pictureWidth, pictureHeight, false);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (toPixels));

    // A half disc standing on the bottom edge of the glass window, under the
    // pivot: black moulding with a turned rim.
    const Point<float> c { vuPivot.x, vuGlass.getBottom() };
    constexpr float radius = 128.0f;

    // An arc of radius r around c from its left point (−π/2) over the top to its right point
    // (π/2), closed along the diameter on the glass's bottom edge.
    auto halfDisc = [&] (float r)
    {
        juce::Path p;
        p.addCentredArc (c.x, c.y, r, r, 0.0f, -juce::MathConstants<float>::halfPi,
                         juce::MathConstants<float>::halfPi, true);
        p.closeSubPath();
        return p;
    };

    juce::Graphics::ScopedSaveState state (g);
    juce::Path glass;
    glass.addRoundedRectangle (vuGlass, glassCorner);
    // The clip stops the cover's soft shadow from spreading beyond the glass window.
    g.reduceClipRegion (glass);

    drawSoftShadow (g, halfDisc (radius), { 8.0f, 10.0f }, 22.0f, 0.45f, 8);

    juce::ColourGradient body (juce::Colour (0xff34302c), c.x - radius * 0.4f, c.y - radius * 0.8f,
                               juce::Colour (0xff080707), c.x + radius * 0.6f, c.y, false);
    body.addColour (0.5, juce::Colour (0xff181614));
    g.setGradientFill (body);
    g.fillPath (halfDisc (radius));

    // The turned rim and a lit crest on the upper left.
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.strokePath (halfDisc (radius - 2.0f), juce::PathStrokeType (4.0f));
    juce::Path crest;
    // The crest runs 10 units inside the rim, from −1.45 to 0.35 rad, so it lies mostly over the
    // upper left.
    crest.addCentredArc (c.x, c.y, radius - 10.0f, radius - 10.0f, 0.0f, -1.45f, 0.35f, true);
    g.setColour (juce::Colour (0x55fff2e0));
    g.strokePath (crest, juce::PathStrokeType (5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    juce::ColourGradient inner (juce::Colour (0xff2a2623), c.x - 30.0f, c.y - 90.0f,
                                juce::Colour (0xff0d0c0b), c.x + 40.0f, c.y, false);
    g.setGradientFill (inner);
    // Inner boss at 0.62 of the radius, about 79.4 units, with its own fainter crest.
    g.fillPath (halfDisc (radius * 0.62f));
    g.setColour (juce::Colour (0x30fff2e0));
    juce::Path innerCrest;
    innerCrest.addCentredArc (c.x, c.y, radius * 0.62f, radius * 0.62f, 0.0f, -1.3f, 0.2f, true);
    g.strokePath (innerCrest, juce::PathStrokeType (3.0f));

    return image;
}

} // namespace artgen
