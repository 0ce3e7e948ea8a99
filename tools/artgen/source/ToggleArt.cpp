/*
 * Paints the two positions of a chrome bat-handle toggle on a 190-pixel square transparent canvas.
 * Both entry points share one painter that layers, back to front, a washer, a faceted hex nut, a
 * threaded bushing, the handle with its shadow and highlights, and a collar where the handle
 * enters. The only thing that differs between the two pictures is whether the handle is mirrored,
 * which moves the handle, its shadow and its highlights. All shadows are offset left and down in
 * the picture, which the panel's quarter turn shows as down and right.
 */
#include "ToggleArt.h"

#include "ArtKit.h"

namespace artgen
{

namespace
{
    using juce::Rectangle;
    using juce::Point;

    // Edge length of the square canvas; centre is half of it, so the nut and the handle's pivot
    // sit in the middle.
    constexpr float size = 190.0f;
    const Point<float> centre { 95.0f, 95.0f };

    // Light from the picture's top right (the panel's top left once turned).
    juce::ColourGradient chromeAcross (float left, float right, float y)
    {
        // Both ends share y, so the gradient varies with x only: dark at `left`, bright at
        // `right`, with alternating bright and dark stops between, which gives a cylinder vertical
        // chrome bands.
        juce::ColourGradient chrome (juce::Colour (0xff3a3d42), left, y, juce::Colour (0xfff8fafc), right, y, false);
        chrome.addColour (0.18, juce::Colour (0xff9aa0a8));
        chrome.addColour (0.34, juce::Colour (0xff5b6067));
        chrome.addColour (0.52, juce::Colour (0xffd8dde2));
        chrome.addColour (0.68, juce::Colour (0xffffffff));
        chrome.addColour (0.82, juce::Colour (0xff8d939a));
        return chrome;
    }

    // Vertex i sits at rotation + i·60° on a circle of `radius` around c, so rotation 0 puts the
    // first vertex straight to the right of c.
    juce::Path hexagon (Point<float> c, float radius, float rotation)
    {
        juce::Path p;
        for (int i = 0; i < 6; ++i)
        {
            const auto a = rotation + juce::MathConstants<float>::twoPi * (float) i / 6.0f;
            const Point<float> pt (c.x + radius * std::cos (a), c.y + radius * std::sin (a));
            if (i == 0) p.startNewSubPath (pt); else p.lineTo (pt);
        }
        p.closeSubPath();
        return p;
    }

    // The bat handle, in the picture's own frame with the pivot at the origin
    // and the handle pointing up (negative y).
    juce::Path batHandle()
    {
        juce::Path p;
        // The shaft widens from ±7 at the pivot to ±8.5 at y −40, then the quadratic curves swell
        // to ±13.5 and close over the ball end at y −87.
        p.startNewSubPath (-7.0f, 0.0f);
        p.lineTo (-8.5f, -40.0f);
        p.quadraticTo (-9.5f, -60.0f, -13.5f, -70.0f);
        p.quadraticTo (-15.0f, -86.0f, 0.0f, -87.0f);
        p.quadraticTo (15.0f, -86.0f, 13.5f, -70.0f);
        p.quadraticTo (9.5f, -60.0f, 8.5f, -40.0f);
        p.lineTo (7.0f, 0.0f);
        p.closeSubPath();
        return p;
    }

    // `up` only decides whether the handle points up or is mirrored to point down; washer, nut and
    // bushing are painted the same in both pictures.
    juce::Image drawToggle (bool up)
    {
        auto image = makeCanvas ((int) size, (int) size, false);
        juce::Graphics g (image);

        // The panel's "down and right" is the picture's "left and down".
        const Point<float> shadowOffset { -5.0f, 3.0f };

        // Hex nut with its washer.
        const auto washer = Rectangle<float> (92.0f, 92.0f).withCentre (centre);
        juce::Path washerPath;
        washerPath.addEllipse (washer);
        // The shadow is laid down before the washer, so the washer covers its inner part and only
        // the offset fringe stays visible.
        drawSoftShadow (g, washerPath, shadowOffset, 6.0f, 0.75f);

        // Goes from dark at the washer's bottom left to bright at its top right, matching light
        // from the picture's top right.
        juce::ColourGradient washerShade (juce::Colour (0xff4a4e54), washer.getX(), washer.getBottom(),
                                          juce::Colour (0xffe9edf1), washer.getRight(), washer.getY(), false);
        washerShade.addColour (0.5, juce::Colour (0xff9ba1a8));
        g.setGradientFill (washerShade);
        g.fillEllipse (washer);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.drawEllipse (washer, 1.2f);

        // Outer radius 38 with rotation 0; the facet loop below uses the same radius and angles,
        // so each facet's outer edge lies exactly on a side of the nut.
        const auto nut = hexagon (centre, 38.0f, 0.0f);
        juce::ColourGradient nutShade (juce::Colour (0xff2e3136), centre.x - 38.0f, centre.y + 30.0f,
                                       juce::Colour (0xfff4f6f8), centre.x + 30.0f, centre.y - 34.0f, false);
        nutShade.addColour (0.45, juce::Colour (0xff8f959c));
        nutShade.addColour (0.7, juce::Colour (0xffd2d7dc));
        g.setGradientFill (nutShade);
        g.fillPath (nut);

        // Facets: each of the six faces of the nut catches the light differently.
        for (int i = 0; i < 6; ++i)
        {
            const auto a0 = juce::MathConstants<float>::twoPi * (float) i / 6.0f;
            const auto a1 = a0 + juce::MathConstants<float>::twoPi / 6.0f;
            juce::Path facet;
            facet.startNewSubPath (centre.x + 38.0f * std::cos (a0), centre.y + 38.0f * std::sin (a0));
            facet.lineTo (centre.x + 38.0f * std::cos (a1), centre.y + 38.0f * std::sin (a1));
            // Each facet is a trapezoid from radius 38 in to radius 27, so the middle of the nut
            // keeps the plain fill where the bushing goes.
            facet.lineTo (centre.x + 27.0f * std::cos (a1), centre.y + 27.0f * std::sin (a1));
            facet.lineTo (centre.x + 27.0f * std::cos (a0), centre.y + 27.0f * std::sin (a0));
            facet.closeSubPath();
            const auto mid = (a0 + a1) * 0.5f;
            // Dot product of the face's outward direction with (0.7, −0.7), which is top right in
            // y-down coordinates. For i = 5, mid is 330°, giving facing ≈ 0.96 and white at alpha
            // ≈ 0.34; for i = 2, mid is 150°, giving facing ≈ −0.96 and black at alpha ≈ 0.43.
            const auto facing = std::cos (mid) * 0.7f - std::sin (mid) * 0.7f;   // towards the top right
            g.setColour (facing > 0.0f ? juce::Colours::white.withAlpha (0.35f * facing)
                                       : juce::Colours::black.withAlpha (-0.45f * facing));
            g.fillPath (facet);
        }
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.strokePath (nut, juce::PathStrokeType (1.0f));

        // Threaded bushing.
        const auto bushing = Rectangle<float> (44.0f, 44.0f).withCentre (centre);
        juce::ColourGradient bushingShade (juce::Colour (0xff33363b), bushing.getX(), bushing.getBottom(),
                                           juce::Colour (0xffeef1f4), bushing.getRight(), bushing.getY(), false);
        g.setGradientFill (bushingShade);
        g.fillEllipse (bushing);
        // Thread rings at r = 21, 18.8, 16.6 and 14.4, four passes that stop once r ≤ 13. Each
        // dark ring is paired with a slightly smaller light ring shifted up and right, which reads
        // as a lit thread crest.
        for (float r = 21.0f; r > 13.0f; r -= 2.2f)
        {
            g.setColour (juce::Colours::black.withAlpha (0.35f));
            g.drawEllipse (Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre), 0.8f);
            g.setColour (juce::Colours::white.withAlpha (0.25f));
            g.drawEllipse (Rectangle<float> (2.0f * r - 1.6f, 2.0f * r - 1.6f).withCentre (centre.translated (0.5f, -0.5f)), 0.6f);
        }
        g.setColour (juce::Colour (0xff0c0d0f));
        // Dark hole of radius 11 in the bushing, where the handle enters.
        g.fillEllipse (Rectangle<float> (22.0f, 22.0f).withCentre (centre));

        // The handle, its shadow falling on the nut and the panel.
        const auto handle = batHandle();
        // Mirrored rather than turned for the down position, so the light
        // stays on the same side.
        const auto place = juce::AffineTransform::scale (1.0f, up ? 1.0f : -1.0f).translated (centre.x, centre.y);
        // This placed copy exists only to cast the shadow; the fill and strokes below pass `place`
        // to the Graphics calls instead.
        auto placed = handle;
        placed.applyTransform (place);
        // Uses 1.6 times the nut's offset, (−8, 4.8), because the handle stands farther off the
        // panel.
        drawSoftShadow (g, placed, shadowOffset * 1.6f, 4.0f, 0.6f);

        // The gradient's ends come from the placed handle's bounds, so the bands span exactly its
        // width. Mirroring in y leaves x unchanged, so both positions get the same bands.
        const auto bounds = handle.getBoundsTransformed (place);
        g.setGradientFill (chromeAcross (bounds.getX(), bounds.getRight(), 0.0f));
        g.fillPath (handle, place);

        // Reflections along the handle: a bright streak and the dark horizon.
        juce::Path streak;
        // Defined in the handle's own frame at x 3 to 6.5 and y −83 to −11, on the lit right side,
        // so one transform places it for either position.
        streak.addRoundedRectangle (3.0f, -83.0f, 3.5f, 72.0f, 1.7f);
        g.setColour (juce::Colours::white.withAlpha (0.75f));
        g.fillPath (streak, place);
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        // The outline is stroked after the streak so the streak cannot cover the handle's edge.
        g.strokePath (handle, juce::PathStrokeType (1.0f), place);

        // The ball end is rounder than the shaft: a spot highlight there.
        const auto tip = Point<float> (4.0f, -76.0f).transformedBy (place);
        // Radial fade of radius 8 around the ball point (4, −76) after placing. Up, the point
        // lands at (99, 19); down, at (99, 171).
        juce::ColourGradient spot (juce::Colours::white.withAlpha (0.9f), tip.x, tip.y,
                                   juce::Colours::white.withAlpha (0.0f), tip.x + 8.0f, tip.y, true);
        g.setGradientFill (spot);
        g.fillEllipse (Rectangle<float> (16.0f, 16.0f).withCentre (tip));

        // Where the handle enters the bushing.
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        // A dark disc of radius 9 under the collar of radius 7.5 leaves a shadowed gap where the
        // handle meets the bushing.
        g.fillEllipse (Rectangle<float> (18.0f, 18.0f).withCentre (centre));
        juce::ColourGradient collar (juce::Colour (0xff5a5f66), centre.x - 8.0f, centre.y + 8.0f,
                                     juce::Colour (0xfff0f3f6), centre.x + 8.0f, centre.y - 8.0f, false);
        g.setGradientFill (collar);
        g.fillEllipse (Rectangle<float> (15.0f, 15.0f).withCentre (centre));

        return image;
    }
}

juce::Image drawToggleUp()   { return drawToggle (true); }
juce::Image drawToggleDown() { return drawToggle (false); }

} // namespace artgen
