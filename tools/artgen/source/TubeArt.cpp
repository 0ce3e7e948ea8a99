/*
 * Paints the picture of the tube behind the panel's arched window, 182 by 480. Every layer is
 * clipped to the arch from archPath, so nothing is drawn outside it. drawTube draws five layers in
 * a fixed back-to-front order: the cavity, the socket and chassis, the electrodes, the glass with
 * its reflections, then the shadow cast by the window's edge. Each layer reads `on` and adds
 * orange glows only when it is set. The shared glass constants keep the envelope, getter flash and
 * streaks lined up.
 */
#include "TubeArt.h"

#include "ArtKit.h"

namespace artgen
{

namespace
{
    using juce::Rectangle;
    using juce::Point;

    // cx is half the width, the tube's vertical axis.
    constexpr int width = 182, height = 480;
    constexpr float cx = 91.0f;
    // One glow colour, reused at different alphas by every heated detail.
    const juce::Colour heat { 0xffff8a2a };

    // Glass envelope: a dome on a straight wall, down to the pressed base.
    constexpr float glassLeft = 33.0f, glassRight = 149.0f, glassTop = 44.0f, glassBottom = 402.0f;

    // Traced clockwise from the lower left: up the left wall, over a half circle of radius 58
    // centred at (91, 102), down the right wall, then round the base with corners 8 high and 10
    // wide.
    juce::Path envelope()
    {
        const auto r = (glassRight - glassLeft) * 0.5f;
        juce::Path p;
        p.startNewSubPath (glassLeft, glassBottom - 8.0f);
        p.lineTo (glassLeft, glassTop + r);
        // JUCE measures arc angles clockwise from straight up, so −π/2 to π/2 sweeps from the left
        // wall's top over the dome to the right wall's top. The arc starts at the current point,
        // so joining it to the path adds no extra line.
        p.addCentredArc (cx, glassTop + r, r, r, 0.0f, -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi);
        p.lineTo (glassRight, glassBottom - 8.0f);
        p.quadraticTo (glassRight, glassBottom, glassRight - 10.0f, glassBottom);
        p.lineTo (glassLeft + 10.0f, glassBottom);
        p.quadraticTo (glassLeft, glassBottom, glassLeft, glassBottom - 8.0f);
        p.closeSubPath();
        return p;
    }

    void drawCavity (juce::Graphics& g, bool on)
    {
        // Radial gradient that darkens from the axis out to radius 160, filled over the whole arch
        // as the dark space behind the tube.
        const auto arch = archPath ({ 0.0f, 0.0f, (float) width, (float) height });
        juce::ColourGradient back (juce::Colour (0xff1a1816), cx, 200.0f, juce::Colour (0xff050404), cx + 160.0f, 200.0f, true);
        g.setGradientFill (back);
        g.fillPath (arch);

        if (on)
        {
            // Warm radial wash centred at y 235, near the middle of the plate, fading to clear at
            // radius 150.
            juce::ColourGradient warm (heat.withAlpha (0.4f), cx, 235.0f, heat.withAlpha (0.0f), cx + 150.0f, 235.0f, true);
            g.setGradientFill (warm);
            g.fillPath (arch);
        }
    }

    void drawSocket (juce::Graphics& g, bool on)
    {
        // Chassis plate and the black socket the tube stands in.
        juce::ColourGradient chassis (juce::Colour (0xff1e1d1c), 0.0f, 396.0f, juce::Colour (0xff080808), 0.0f, (float) height, false);
        g.setGradientFill (chassis);
        g.fillRect (0.0f, 398.0f, (float) width, (float) height - 398.0f);

        const Rectangle<float> socket { 24.0f, 392.0f, 134.0f, 26.0f };
        juce::ColourGradient bakelite (juce::Colour (0xff3a3532), 0.0f, socket.getY(), juce::Colour (0xff0d0c0b), 0.0f, socket.getBottom(), false);
        g.setGradientFill (bakelite);
        g.fillRoundedRectangle (socket, 6.0f);
        g.setColour (juce::Colours::white.withAlpha (on ? 0.16f : 0.12f));
        // One-pixel highlight along the socket's top, inset 6 to stay clear of the rounded
        // corners, slightly brighter when on.
        g.drawLine (socket.getX() + 6.0f, socket.getY() + 1.0f, socket.getRight() - 6.0f, socket.getY() + 1.0f, 1.0f);

        if (on)
        {
            g.setColour (heat.withAlpha (0.25f));
            g.drawLine (socket.getX() + 10.0f, socket.getY() + 2.0f, socket.getRight() - 10.0f, socket.getY() + 2.0f, 2.0f);
        }

        g.setColour (juce::Colours::black);
        // Black line at y 418, the socket's bottom edge (392 + 26).
        g.fillRect (0.0f, 418.0f, (float) width, 2.0f);
    }

    void drawElectrodes (juce::Graphics& g, bool on)
    {
        // Pins and leads from the lower mica down through the glass base.
        for (int i = 0; i < 7; ++i)
        {
            // Seven leads spaced 14.3 apart, from x 48 to about 133.8. Each moves 12% of its
            // distance toward the axis as it descends, so they converge into the base; for
            // example, i = 0 runs from x 48 at y 336 to about 53.2 at y 396.
            const auto x = 48.0f + 14.3f * (float) i;
            g.setColour (juce::Colour (0xff8c8f92));
            g.drawLine (x, 336.0f, x + (cx - x) * 0.12f, 396.0f, 1.4f);
        }

        // Support rods.
        g.setColour (juce::Colour (0xffa8acb0));
        g.drawLine (58.0f, 118.0f, 58.0f, 344.0f, 2.0f);
        g.drawLine (124.0f, 118.0f, 124.0f, 344.0f, 2.0f);

        // Cathode sleeve and grid winding, seen above and below the plate.
        for (auto y0 : { 136.0f, 310.0f })
        {
            // The sleeves at y 136 and 310 sit just above and just below the plate (y 154 to 310).
            // The plate is drawn next and hides everything between them.
            g.setColour (on ? juce::Colour (0xffd46a28) : juce::Colour (0xff9a9a98));
            g.fillRect (cx - 5.0f, y0, 10.0f, 18.0f);
            g.setColour (juce::Colour (0xff6d6f71));
            // Six grid wires, one every 3 units over the 18-unit sleeve, each sloping down by 1 so
            // they read as a helix.
            for (float y = y0; y < y0 + 18.0f; y += 3.0f)
                g.drawLine (cx - 11.0f, y, cx + 11.0f, y + 1.0f, 0.8f);
        }

        // The plate: a grey box with flanges on both sides and pressed ribs.
        const Rectangle<float> plate { 52.0f, 154.0f, 78.0f, 156.0f };
        juce::ColourGradient grey (juce::Colour (0xff5b5d60), plate.getX(), 0.0f, juce::Colour (0xff2c2d2f), plate.getRight(), 0.0f, false);
        grey.addColour (0.3, juce::Colour (0xff737579));
        g.setGradientFill (grey);
        g.fillRect (plate);

        // One flange sticks out 6 units left of the plate and the other starts at its right edge;
        // each gets a dark one-unit line on its right side.
        for (auto flangeX : { plate.getX() - 6.0f, plate.getRight() })
        {
            g.setColour (juce::Colour (0xff86898c));
            g.fillRect (flangeX, plate.getY() + 4.0f, 6.0f, plate.getHeight() - 8.0f);
            g.setColour (juce::Colours::black.withAlpha (0.4f));
            g.fillRect (flangeX + 5.0f, plate.getY() + 4.0f, 1.0f, plate.getHeight() - 8.0f);
        }

        for (int i = 0; i < 3; ++i)
        {
            const auto y = plate.getY() + 30.0f + 48.0f * (float) i;
            g.setColour (juce::Colours::white.withAlpha (0.12f));
            g.drawLine (plate.getX() + 4.0f, y, plate.getRight() - 4.0f, y, 2.0f);
            g.setColour (juce::Colours::black.withAlpha (0.3f));
            g.drawLine (plate.getX() + 4.0f, y + 2.0f, plate.getRight() - 4.0f, y + 2.0f, 1.5f);
        }

        // The slot down the middle of the plate, where the cathode shows.
        const Rectangle<float> slot { cx - 3.5f, plate.getY() + 14.0f, 7.0f, plate.getHeight() - 28.0f };
        if (on)
        {
            // A linear gradient keeps its end colours past its end points, so the lower half of
            // the slot stays pale and only the upper half shades toward the heat colour.
            juce::ColourGradient fire (juce::Colour (0xffffd9a0), cx, slot.getCentreY(), heat, cx, slot.getY(), false);
            g.setGradientFill (fire);
            g.fillRect (slot);
            juce::ColourGradient halo (heat.withAlpha (0.55f), cx, slot.getCentreY(), heat.withAlpha (0.0f), cx + 26.0f, slot.getCentreY(), true);
            g.setGradientFill (halo);
            // The halo covers an area 22 units wider on each side and 4 taller, fading radially to
            // clear 26 units from the slot's centre.
            g.fillRect (slot.expanded (22.0f, 4.0f));

            // The plate's edges and ribs rim-lit from inside.
            g.setColour (heat.withAlpha (0.35f));
            g.drawRect (plate, 1.5f);
        }
        else
        {
            g.setColour (juce::Colour (0xff121212));
            g.fillRect (slot);
        }

        // Mica spacers top and bottom.
        for (auto y : { 128.0f, 330.0f })
        {
            // Spacers 102 wide, centred on the axis (x 40 to 142), at y 128 and 330, bracketing
            // the plate.
            const Rectangle<float> mica { 40.0f, y, 102.0f, 12.0f };
            g.setColour (juce::Colour (0xffd9d2c2).withAlpha (0.55f));
            g.fillEllipse (mica);
            g.setColour (juce::Colours::white.withAlpha (0.35f));
            g.drawEllipse (mica, 1.0f);
            if (on)
            {
                g.setColour (heat.withAlpha (0.3f));
                // The heated part is inset 20 from each end of the spacer and 2 from its top and
                // bottom.
                g.fillEllipse (mica.reduced (20.0f, 2.0f));
            }
        }

        // Heater ends, glowing where they leave the cathode.
        if (on)
        {
            // Embers at y 142 and 318, inside the sleeves at 136–154 and 310–328.
            for (auto y : { 142.0f, 318.0f })
            {
                juce::ColourGradient ember (juce::Colour (0xffffe0a8), cx, y, heat.withAlpha (0.0f), cx + 16.0f, y, true);
                g.setGradientFill (ember);
                g.fillEllipse (Rectangle<float> (32.0f, 22.0f).withCentre ({ cx, y }));
            }
        }
    }

    void drawGlass (juce::Graphics& g, bool on)
    {
        const auto glass = envelope();

        // Getter flash: the silvered crown of the dome.
        {
            // The saved state confines the clip to the flash, the getter ring and the warm wash.
            // The exhaust tip below stands above glassTop and must not be clipped to the glass.
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (glass);
            juce::ColourGradient mirror (juce::Colour (0xffb4b8bd), cx - 25.0f, glassTop + 10.0f,
                                         juce::Colour (0xff1b1c1e), cx + 45.0f, glassTop + 70.0f, false);
            mirror.addColour (0.4, juce::Colour (0xff5d6166));
            g.setGradientFill (mirror);
            g.fillRect (glassLeft, glassTop, glassRight - glassLeft, 62.0f);
            // Runs from clear at y 114 up to opaque dark at y 106 and holds the dark colour above
            // that. Across the band (y 94 to 120) it therefore solidly covers the flash between 94
            // and 106 and softens it below.
            juce::ColourGradient fade (juce::Colours::transparentBlack, 0.0f, glassTop + 70.0f,
                                       juce::Colour (0xff151413), 0.0f, glassTop + 62.0f, false);
            g.setGradientFill (fade);
            g.fillRect (glassLeft, glassTop + 50.0f, glassRight - glassLeft, 26.0f);

            // Getter ring hanging under the flash.
            g.setColour (juce::Colour (0xff9fa3a7));
            // Ring 40 by 10 centred at y 116, with a wire from its bottom (121) down to the top
            // spacer at 128.
            g.drawEllipse (Rectangle<float> (40.0f, 10.0f).withCentre ({ cx, glassTop + 72.0f }), 2.0f);
            g.drawLine (cx, glassTop + 77.0f, cx, 128.0f, 1.4f);

            if (on)
            {
                juce::ColourGradient warm (heat.withAlpha (0.28f), cx, 240.0f, heat.withAlpha (0.0f), cx + 80.0f, 240.0f, true);
                g.setGradientFill (warm);
                g.fillPath (glass);
            }
        }

        // Exhaust tip on top.
        juce::Path tip;
        // The tip spans y 30 to 48, overlapping the dome's top at 44 so it appears fused to the
        // glass.
        tip.addRoundedRectangle (cx - 6.0f, glassTop - 14.0f, 12.0f, 18.0f, 5.0f);
        g.setColour (juce::Colour (0xff6e7276).withAlpha (0.8f));
        g.fillPath (tip);
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.drawLine (cx - 2.5f, glassTop - 11.0f, cx - 2.5f, glassTop, 1.4f);

        // Edges of the glass and its reflections of the room.
        g.setColour (juce::Colours::white.withAlpha (0.22f));
        g.strokePath (glass, juce::PathStrokeType (1.6f));
        // Faint white that fades to clear 18 units in from the left wall, thickening the glass's
        // left edge.
        juce::ColourGradient edgeShade (juce::Colours::white.withAlpha (0.10f), glassLeft, 0.0f,
                                        juce::Colours::white.withAlpha (0.0f), glassLeft + 18.0f, 0.0f, false);
        g.setGradientFill (edgeShade);
        g.fillPath (glass);

        juce::Path streak;
        // Broad streak 7 wide near the left wall, from y 84 to 372. The thin right streak is
        // shorter (238 units, starting at 104) and turns warm when on.
        streak.addRoundedRectangle (glassLeft + 9.0f, glassTop + 40.0f, 7.0f, glassBottom - glassTop - 70.0f, 3.5f);
        g.setColour (juce::Colours::white.withAlpha (0.42f));
        g.fillPath (streak);
        juce::Path thinStreak;
        thinStreak.addRoundedRectangle (glassRight - 16.0f, glassTop + 60.0f, 3.0f, glassBottom - glassTop - 120.0f, 1.5f);
        g.setColour ((on ? juce::Colour (0xffffc890) : juce::Colours::white).withAlpha (0.3f));
        g.fillPath (thinStreak);

        juce::Path domeGlint;
        // With startAsNewSubPath true the glint is a separate open arc. Its angles of −1.2 to
        // −0.35 rad, measured clockwise from up, put it on the upper left of a circle of radius 46
        // centred at y 102.
        domeGlint.addCentredArc (cx, glassTop + 58.0f, 46.0f, 46.0f, 0.0f, -1.2f, -0.35f, true);
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.strokePath (domeGlint, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    void drawInnerShadow (juce::Graphics& g)
    {
        const Rectangle<float> all { 0.0f, 0.0f, (float) width, (float) height };
        juce::Graphics::ScopedSaveState state (g);
        // The frame is a large rectangle with a hole: the arch shrunk by 6 and moved 4 right and 7
        // down. Even-odd winding leaves the hole empty, so the shadow falls inside the window only
        // along its top and left.
        g.reduceClipRegion (archPath (all));
        juce::Path frame;
        frame.addRectangle (all.expanded (100.0f));
        frame.addPath (archPath (all.reduced (6.0f).translated (4.0f, 7.0f)));
        frame.setUsingNonZeroWinding (false);
        drawSoftShadow (g, frame, {}, 12.0f, 0.8f, 8);
    }

    juce::Image drawTube (bool on)
    {
        auto image = makeCanvas (width, height, false);
        juce::Graphics g (image);
        // Clips the whole canvas once, so every layer is cut to the arch.
        g.reduceClipRegion (archPath ({ 0.0f, 0.0f, (float) width, (float) height }));

        drawCavity (g, on);
        drawSocket (g, on);
        drawElectrodes (g, on);
        drawGlass (g, on);
        drawInnerShadow (g);
        return image;
    }
}

juce::Image drawTubeOff() { return drawTube (false); }
juce::Image drawTubeOn()  { return drawTube (true); }

} // namespace artgen
