/*
 * Draws a knob seen from above in layers from the outside in, driven by a KnobStyle giving its
 * pixel size, flute count and the cap and top radii. drawKnob paints the skirt, the fluted grip,
 * the turned top face, the brass cap and then the pointer at twelve o'clock, each later disc
 * covering the middle of earlier ones. One seeded random stream shades the rings of both the top
 * face and the cap, so each size gets its own fixed pattern.
 */
#include "KnobArt.h"

#include "ArtKit.h"

namespace artgen
{

namespace
{
    using juce::Rectangle;
    using juce::Point;

    // capRadius and topRadius are both multiplied by the knob radius R, not by size.
    struct KnobStyle
    {
        int size;
        int flutes;
        float capRadius;     // of the knob radius
        float topRadius;
    };

    juce::Path flutedOutline (Point<float> c, float radius, float depth, int flutes)
    {
        juce::Path p;
        // 24 points per flute: the large knob's 72 flutes give 1728 segments.
        const int steps = flutes * 24;

        for (int i = 0; i <= steps; ++i)
        {
            const auto a = juce::MathConstants<float>::twoPi * (float) i / (float) steps;
            // wave is 0 at each angle 2πk/flutes, where the outline reaches full radius, and 1
            // midway; the 0.6 power pushes values towards 1, so the cuts are wide and the ridges
            // narrow.
            const auto wave = 0.5f - 0.5f * std::cos ((float) flutes * a);
            const auto r = radius - depth * std::pow (wave, 0.6f);
            const auto pt = pointOnDial (c, r, a);

            if (i == 0)
                p.startNewSubPath (pt);
            else
                p.lineTo (pt);
        }

        p.closeSubPath();
        return p;
    }

    void fillDisc (juce::Graphics& g, Point<float> c, float r)
    {
        g.fillEllipse (Rectangle<float> (2.0f * r, 2.0f * r).withCentre (c));
    }

    void radialFill (juce::Graphics& g, Point<float> c, float r, juce::Colour inner, juce::Colour outer,
                     std::initializer_list<std::pair<double, juce::Colour>> stops = {})
    {
        // Radial from the centre out to radius r, so stop positions are fractions of r.
        juce::ColourGradient grad (inner, c.x, c.y, outer, c.x + r, c.y, true);
        for (const auto& s : stops)
            grad.addColour (s.first, s.second);
        g.setGradientFill (grad);
        fillDisc (g, c, r);
    }

    juce::Image drawKnob (const KnobStyle& style)
    {
        auto image = makeCanvas (style.size, style.size, false);
        juce::Graphics g (image);

        const auto s = (float) style.size;
        const Point<float> c (s * 0.5f, s * 0.5f);
        // R is 159 for the 320 px knob; the 1 px left keeps the 1.2 px edge stroke at R inside the
        // canvas.
        const auto R = s * 0.5f - 1.0f;

        // Skirt: a black flange bevelled down to its edge.
        radialFill (g, c, R, juce::Colour (0xff1d1b19), juce::Colour (0xff0e0d0c),
                    { { 0.80, juce::Colour (0xff3a3631) }, { 0.9, juce::Colour (0xff24211f) }, { 0.97, juce::Colour (0xff2e2a27) } });
        g.setColour (juce::Colours::white.withAlpha (0.2f));
        g.drawEllipse (Rectangle<float> (2.0f * R - 3.0f, 2.0f * R - 3.0f).withCentre (c), 1.4f);
        g.setColour (juce::Colours::black.withAlpha (0.85f));
        g.drawEllipse (Rectangle<float> (2.0f * R, 2.0f * R).withCentre (c), 1.2f);

        // Knurled grip: fine straight ridges round the body's edge.
        const auto gripR = R * 0.80f;
        // On the large knob gripR is 127.2 and the flutes 1.9 px deep; the outline is stroked
        // before the grip disc is filled, so only the stroke's outer part remains as a dark lip.
        const auto grip = flutedOutline (c, gripR, R * 0.012f, style.flutes);
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.strokePath (grip, juce::PathStrokeType (R * 0.035f));
        radialFill (g, c, gripR, juce::Colour (0xff1a1816), juce::Colour (0xff111010),
                    { { 0.80, juce::Colour (0xff2b2825) }, { 0.95, juce::Colour (0xff3b3733) } });
        {
            juce::Graphics::ScopedSaveState state (g);
            // Clipped to the fluted outline, which trims the dark lines' extra 2 px; a dark line
            // sits at each full-radius angle and a pale one half a flute later, 2.5 degrees on the
            // large knob.
            g.reduceClipRegion (grip);
            const auto bandInner = style.topRadius * R;
            for (int i = 0; i < style.flutes; ++i)
            {
                const auto a = juce::MathConstants<float>::twoPi * (float) i / (float) style.flutes;
                const auto b = a + juce::MathConstants<float>::pi / (float) style.flutes;
                g.setColour (juce::Colours::black.withAlpha (0.7f));
                g.drawLine ({ pointOnDial (c, bandInner, a), pointOnDial (c, gripR + 2.0f, a) }, R * 0.016f);
                g.setColour (juce::Colour (0xfff2e6d6).withAlpha (0.10f));
                g.drawLine ({ pointOnDial (c, bandInner, b), pointOnDial (c, gripR, b) }, R * 0.012f);
            }
        }

        // Top face: black satin with fine turning rings and a lit bevel.
        const auto topR = style.topRadius * R;
        g.setColour (juce::Colours::black.withAlpha (0.75f));
        // Dark ring just outside topR, drawn before the face fill covers its inner half, leaving a
        // shadow line round the top.
        g.drawEllipse (Rectangle<float> (2.0f * topR + 2.0f, 2.0f * topR + 2.0f).withCentre (c), R * 0.025f);
        radialFill (g, c, topR, juce::Colour (0xff23201d), juce::Colour (0xff4a4540),
                    { { 0.55, juce::Colour (0xff1b1917) }, { 0.86, juce::Colour (0xff2a2623) }, { 0.95, juce::Colour (0xff5a544d) } });

        // Seeded with the size, so the two knobs differ but repeat; the same generator continues
        // into the cap's rings, so changing how many top rings are drawn changes the cap's
        // pattern. Large knob: rings from about 32 to 97 px, 1.1 px apart.
        juce::Random rings (style.size);
        for (float r = topR * 0.3f; r < topR * 0.9f; r += 1.1f)
        {
            const auto shade = rings.nextFloat();
            g.setColour ((shade > 0.5f ? juce::Colours::white : juce::Colours::black).withAlpha (0.025f + 0.05f * std::abs (shade - 0.5f)));
            g.drawEllipse (Rectangle<float> (2.0f * r, 2.0f * r).withCentre (c), 0.7f);
        }

        // Brass centre cap.
        const auto capR = style.capRadius * R;
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        // A black disc about 4 px wider than the cap, filled first, leaves a dark groove round it.
        fillDisc (g, c, capR + R * 0.025f);
        radialFill (g, c, capR, juce::Colour (0xffe9cf94), juce::Colour (0xff8a6630),
                    { { 0.5, juce::Colour (0xffd2af6a) }, { 0.85, juce::Colour (0xffad8644) } });
        for (float r = capR * 0.15f; r < capR; r += 1.0f)
        {
            const auto shade = rings.nextFloat();
            g.setColour ((shade > 0.5f ? juce::Colours::white : juce::Colours::black).withAlpha (0.04f + 0.06f * std::abs (shade - 0.5f)));
            g.drawEllipse (Rectangle<float> (2.0f * r, 2.0f * r).withCentre (c), 0.6f);
        }
        g.setColour (juce::Colour (0xfffff2cc).withAlpha (0.5f));
        g.drawEllipse (Rectangle<float> (2.0f * capR - 1.6f, 2.0f * capR - 1.6f).withCentre (c), 1.0f);

        // Pointer: one cream line from the cap to the skirt's edge, inlaid in
        // a dark groove.
        const auto width = R * 0.06f;
        // Both ends at angle 0, twelve o'clock: from just outside the cap to 3% inside the skirt's
        // edge.
        const Point<float> from = pointOnDial (c, capR + R * 0.05f, 0.0f), to = pointOnDial (c, R - R * 0.03f, 0.0f);
        g.setColour (juce::Colours::black.withAlpha (0.75f));
        // The groove is wider than the inlay by R * 0.035, leaving a dark border on both sides.
        g.drawLine ({ from, to }, width + R * 0.035f);
        juce::ColourGradient inlay (juce::Colour (0xfffff8e8), from.x, from.y, juce::Colour (0xffe8dcc0), to.x, to.y, false);
        g.setGradientFill (inlay);
        g.drawLine ({ from, to }, width);

        return image;
    }
}

juce::Image drawLargeKnob()
{
    // 320 px with 72 flutes; the small knob has a slightly larger cap and smaller top face.
    return drawKnob ({ 320, 72, 0.22f, 0.68f });
}

juce::Image drawSmallKnob()
{
    return drawKnob ({ 256, 48, 0.24f, 0.66f });
}

} // namespace artgen
