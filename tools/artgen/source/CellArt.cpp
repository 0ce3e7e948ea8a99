/*
 * Draws the optical cell behind the arched window in two states from one routine, drawCell, which
 * changes only with the lit flag. drawCell clips a transparent canvas to the arch and then paints
 * back to front: cavity, mounting block, photoresistor, light panel, the beam when lit, and last
 * the inner shadow over all of it. The panel quadrilateral from lightPanelFace and the unit-disc
 * mapping from cellFaceTransform are the shared geometry that the grid, leads and beam are lined
 * up against. The brushing noise is seeded, so the same flag gives the same picture each run.
 */
#include "CellArt.h"

#include "ArtKit.h"

namespace artgen
{

namespace
{
    using juce::Rectangle;
    using juce::Point;

    // Canvas size in pixels; the arch, the brushing stripes and the base all span this full size.
    constexpr int width = 428, height = 510;
    const juce::Colour glow = palette::cellGlow;

    // The light panel seen at an angle: its near (left) edge taller than the far one.
    juce::Path lightPanelFace (float inset)
    {
        // Builds the panel from fixed corners, each moved inward by inset: left corners move 1.1
        // times as far vertically, right corners 0.8 times as far horizontally. inset 0 gives
        // (78,118), (178,150), (178,328), (78,366), a left edge 248 px tall against 178 on the
        // right; the frame's inset of -9 grows this to about (69,108), (185,141), (185,337),
        // (69,376).
        juce::Path p;
        p.startNewSubPath (78.0f + inset, 118.0f + inset * 1.1f);
        p.lineTo (178.0f - inset * 0.8f, 150.0f + inset);
        p.lineTo (178.0f - inset * 0.8f, 328.0f - inset);
        p.lineTo (78.0f + inset, 366.0f - inset * 1.1f);
        p.closeSubPath();
        return p;
    }

    // The photoresistor's face: a disc seen from the side, turned to the panel.
    const Point<float> cellCentre { 286.0f, 240.0f };
    // Half-width and half-height of the face ellipse; 34 against 66 is what turns the disc
    // edge-on, and the can, leads and beam are placed from these values.
    constexpr float cellRx = 34.0f, cellRy = 66.0f;

    juce::AffineTransform cellFaceTransform()
    {
        // Scales before moving, so the unit circle lands on the face: (1, 0) maps to (320, 240)
        // and (0, -1) to (286, 174).
        return juce::AffineTransform::scale (cellRx, cellRy).translated (cellCentre.x, cellCentre.y);
    }

    void drawCavity (juce::Graphics& g, bool lit)
    {
        const auto arch = archPath ({ 0.0f, 0.0f, (float) width, (float) height });

        // Radial gradient centred up and left at (150, 180), reaching near-black about 369 px away
        // at (430, 420).
        juce::ColourGradient wall (juce::Colour (0xff1b1c1b), 150.0f, 180.0f,
                                   juce::Colour (0xff050505), 430.0f, 420.0f, true);
        g.setGradientFill (wall);
        g.fillPath (arch);

        // The black anodised housing: faint vertical brushing.
        juce::Random brush (5101);
        // One-pixel stripes in every second column with alpha between 0.012 and 0.032; they span
        // the full height and stay inside the window only through drawCell's arch clip.
        for (int x = 0; x < width; x += 2)
        {
            g.setColour (juce::Colours::white.withAlpha (0.012f + 0.02f * brush.nextFloat()));
            g.fillRect ((float) x, 0.0f, 1.0f, (float) height);
        }

        if (lit)
        {
            // Glow centred at the panel's height, fading to nothing 310 px out; the extra stop at
            // 35% makes it drop quickly and then linger.
            juce::ColourGradient wash (glow.withAlpha (0.55f), 150.0f, 240.0f, glow.withAlpha (0.0f), 460.0f, 240.0f, true);
            wash.addColour (0.35, glow.withAlpha (0.25f));
            g.setGradientFill (wash);
            g.fillPath (arch);
        }
    }

    void drawMountingBlock (juce::Graphics& g, bool lit)
    {
        // Phenolic block the two parts stand on, and the shelf below it.
        const Rectangle<float> block { 40.0f, 372.0f, 348.0f, 34.0f };
        // Block spans x 40 to 388 and y 372 to 406; the leads of both parts end at y 374, a little
        // inside its top.
        juce::ColourGradient top (juce::Colour (0xff4a3422), 0.0f, block.getY(), juce::Colour (0xff21160d), 0.0f, block.getBottom(), false);
        g.setGradientFill (top);
        g.fillRoundedRectangle (block, 4.0f);
        g.setColour (juce::Colour (0xffc7a577).withAlpha (0.35f));
        g.drawLine (block.getX() + 4.0f, block.getY() + 1.0f, block.getRight() - 4.0f, block.getY() + 1.0f, 1.2f);

        if (lit)
        {
            // Spill over the block's top 12 px, brightest at x 180 beside the panel and gone by x
            // 330.
            juce::ColourGradient spill (glow.withAlpha (0.5f), 180.0f, block.getY(), glow.withAlpha (0.0f), 330.0f, block.getY(), true);
            g.setGradientFill (spill);
            g.fillRoundedRectangle (block.withHeight (12.0f), 4.0f);
        }

        // Screws sit 18 px in from each end at the block's mid-height, y 389, with different slot
        // angles.
        drawScrew (g, { block.getX() + 18.0f, block.getCentreY() }, 8.0f, 0.5f, ScrewFinish::steel);
        drawScrew (g, { block.getRight() - 18.0f, block.getCentreY() }, 8.0f, 2.3f, ScrewFinish::steel);

        // Below: the dark base of the housing.
        juce::ColourGradient base (juce::Colour (0xff141312), 0.0f, 406.0f, juce::Colour (0xff070707), 0.0f, (float) height, false);
        g.setGradientFill (base);
        // Base runs from the block's bottom at y 406 to the canvas bottom, 104 px; the 3 px black
        // band then marks the seam under the block.
        g.fillRect (0.0f, 406.0f, (float) width, (float) height - 406.0f);
        g.setColour (juce::Colours::black);
        g.fillRect (0.0f, 406.0f, (float) width, 3.0f);
    }

    void drawLightPanel (juce::Graphics& g, bool lit)
    {
        // Its aluminium frame and the edge we see of it.
        auto frame = lightPanelFace (-9.0f);
        // The frame is the face grown by 9 px and filled first, so only its rim shows once the
        // face is drawn over it.
        juce::ColourGradient metal (juce::Colour (0xff8e9296), 70.0f, 110.0f, juce::Colour (0xff2c2e30), 190.0f, 380.0f, false);
        g.setGradientFill (metal);
        g.fillPath (frame);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.strokePath (frame, juce::PathStrokeType (1.5f));

        // Lead tabs and wires down into the block.
        g.setColour (juce::Colour (0xffb08d57));
        // Tabs are drawn before the face, so the face covers their upper ends; both reach y 374
        // inside the block.
        g.fillRect (92.0f, 372.0f - 16.0f, 8.0f, 18.0f);
        g.fillRect (150.0f, 336.0f, 8.0f, 38.0f);

        const auto face = lightPanelFace (0.0f);

        if (! lit)
        {
            juce::ColourGradient phosphor (juce::Colour (0xff56625c), 80.0f, 130.0f, juce::Colour (0xff2b322f), 178.0f, 360.0f, false);
            g.setGradientFill (phosphor);
            g.fillPath (face);
        }
        else
        {
            // Radial fill from near-white at (118, 240) to the glow colour 72 px out, with a paler
            // green at 60%, making the middle the brightest part.
            juce::ColourGradient phosphor (juce::Colour (0xffe6fff6), 118.0f, 240.0f, glow, 190.0f, 240.0f, true);
            phosphor.addColour (0.6, juce::Colour (0xff9dffe0));
            g.setGradientFill (phosphor);
            g.fillPath (face);
        }

        // The panel's electrode grid, drawn in its own perspective.
        juce::Graphics::ScopedSaveState state (g);
        // The saved state restores the clip only when the function returns, so the film sheen
        // below is clipped to the face as well.
        g.reduceClipRegion (face);
        g.setColour ((lit ? juce::Colour (0xff2a9f7c) : juce::Colours::black).withAlpha (lit ? 0.25f : 0.3f));
        // Each vertical line follows both slanted edges: line i with t = i/12 runs from y 118 +
        // 32t to 366 - 38t, so t = 0.5 gives (128,134) to (128,347).
        for (int i = 1; i < 12; ++i)
        {
            const auto t = (float) i / 12.0f;
            const auto x = 78.0f + 100.0f * t;
            g.drawLine (x, 118.0f + 32.0f * t, x, 366.0f - 38.0f * t, 0.8f);
        }
        // Lines join matching fractions of the left edge (118 to 366) and right edge (150 to 328),
        // so they converge to the right; t = 0.5 joins (78,242) to (178,239).
        for (int i = 1; i < 24; ++i)
        {
            const auto t = (float) i / 24.0f;
            g.drawLine (78.0f, 118.0f + 248.0f * t, 178.0f, 150.0f + 178.0f * t, 0.8f);
        }

        // Sheen of the protective film.
        juce::ColourGradient film (juce::Colours::white.withAlpha (lit ? 0.25f : 0.12f), 80.0f, 120.0f,
                                   juce::Colours::white.withAlpha (0.0f), 140.0f, 220.0f, false);
        g.setGradientFill (film);
        g.fillPath (face);
    }

    void drawPhotoresistor (juce::Graphics& g, bool lit)
    {
        // The metal can behind the face, running back to the right.
        const Rectangle<float> can { cellCentre.x, cellCentre.y - cellRy, 62.0f, 2.0f * cellRy };
        // The can runs 62 px right from the face centre over the face's full height; its back is a
        // darker ellipse of the face's size centred on x 348.
        juce::ColourGradient canShade (juce::Colour (0xffb9bcc0), 0.0f, can.getY(), juce::Colour (0xff202224), 0.0f, can.getBottom(), false);
        canShade.addColour (0.25, juce::Colour (0xffe7e9eb));
        canShade.addColour (0.6, juce::Colour (0xff5d6064));
        g.setGradientFill (canShade);
        g.fillRect (can);
        g.setColour (juce::Colour (0xff2a2c2e));
        g.fillEllipse (Rectangle<float> (2.0f * cellRx, 2.0f * cellRy).withCentre ({ can.getRight(), cellCentre.y }));

        // Leads down into the block.
        g.setColour (juce::Colour (0xffb6b9bc));
        g.drawLine (cellCentre.x + 20.0f, cellCentre.y + cellRy - 4.0f, cellCentre.x + 16.0f, 374.0f, 2.4f);
        g.drawLine (cellCentre.x + 44.0f, cellCentre.y + cellRy - 2.0f, cellCentre.x + 48.0f, 374.0f, 2.4f);

        const auto toFace = cellFaceTransform();

        // Rim of the can, then the ceramic face.
        juce::Path rim;
        // Rim is 8% wider and 4% taller than the unit disc, so a thin band shows round the face,
        // broader at the sides.
        rim.addEllipse (-1.08f, -1.04f, 2.16f, 2.08f);
        g.setColour (juce::Colour (0xff9da1a5));
        g.fillPath (rim, toFace);

        juce::Path disc;
        disc.addEllipse (-1.0f, -1.0f, 2.0f, 2.0f);
        g.setColour (juce::Colour (0xffd9d0bf));
        g.fillPath (disc, toFace);

        // The photo-sensitive track: a serpentine between two comb electrodes.
        juce::Path track;
        const int turns = 13;
        for (int i = 0; i <= turns; ++i)
        {
            // Rows step 0.12 from y -0.78 to 0.78 and end on a circle of radius about 0.85, inside
            // the 0.86 grey disc: at y -0.78 the half-width is sqrt(0.72 - 0.61), about 0.33, and
            // near the middle about 0.85.
            const auto y = -0.78f + 1.56f * (float) i / (float) turns;
            const auto half = std::sqrt (juce::jmax (0.0f, 0.72f - y * y));
            if (i == 0) track.startNewSubPath (-half, y);
            // Even rows run right and odd rows left, each followed by a step down at the row's
            // end, joining 14 rows into one serpentine.
            const bool rightward = i % 2 == 0;
            track.lineTo (rightward ? half : -half, y);
            if (i < turns)
                track.lineTo (rightward ? half : -half, y + 1.56f / (float) turns);
        }

        g.setColour (juce::Colour (0xffb1b4b6));
        g.fillPath (disc, juce::AffineTransform::scale (0.86f).followedBy (toFace));
        track.applyTransform (toFace);
        g.setColour (juce::Colour (0xffb5491d));
        g.strokePath (track, juce::PathStrokeType (3.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::square));

        // Clear epoxy coat: a highlight and, when lit, the green of the panel.
        if (lit)
        {
            g.setColour (glow.withAlpha (0.45f));
            g.fillPath (disc, toFace);
        }
        // Highlight centred above and left of the face's middle at (274, 200), fading out about 39
        // px away.
        juce::ColourGradient gloss (juce::Colours::white.withAlpha (0.55f), cellCentre.x - 12.0f, cellCentre.y - 40.0f,
                                    juce::Colours::white.withAlpha (0.0f), cellCentre.x + 6.0f, cellCentre.y - 5.0f, true);
        g.setGradientFill (gloss);
        g.fillPath (disc, toFace);
        auto outline = disc;
        outline.applyTransform (toFace);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.strokePath (outline, juce::PathStrokeType (1.2f));
    }

    void drawLightBetween (juce::Graphics& g)
    {
        // Light crossing the gap from the panel to the photoresistor.
        juce::Path beam;
        // Quad from the panel's right edge (x 178, y 150 to 328) to the face's height at its
        // centre line (x 286, y 174 to 306).
        beam.startNewSubPath (178.0f, 150.0f);
        beam.lineTo (cellCentre.x, cellCentre.y - cellRy);
        beam.lineTo (cellCentre.x, cellCentre.y + cellRy);
        beam.lineTo (178.0f, 328.0f);
        beam.closeSubPath();
        // Several narrowing layers, so the beam's edges fade into the dark.
        for (int i = 0; i < 6; ++i)
        {
            // Layers are squeezed about y 240 by 1, 0.87, 0.74, 0.61, 0.48 and 0.35, so the
            // translucent fills stack six deep in the middle and one deep at the edges.
            const auto squeeze = 1.0f - 0.13f * (float) i;
            juce::ColourGradient haze (glow.withAlpha (0.085f), 178.0f, 240.0f, glow.withAlpha (0.015f), cellCentre.x, 240.0f, false);
            g.setGradientFill (haze);
            g.fillPath (beam, juce::AffineTransform::scale (1.0f, squeeze, 0.0f, 240.0f));
        }

        // Bloom round the panel.
        juce::ColourGradient bloom (juce::Colour (0x70c8ffee), 128.0f, 242.0f, juce::Colour (0x00c8ffee), 128.0f + 150.0f, 242.0f, true);
        // The gradient is clear beyond 150 px, so the ellipse's taller top and bottom add nothing.
        g.setGradientFill (bloom);
        g.fillEllipse (Rectangle<float> (300.0f, 340.0f).withCentre ({ 128.0f, 242.0f }));
    }

    void drawInnerShadow (juce::Graphics& g)
    {
        // The window's edge shades the parts behind it.
        const auto arch = archPath ({ 0.0f, 0.0f, (float) width, (float) height });
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (arch);

        juce::Path frame;
        // A rectangle 100 px beyond the canvas with the arch cut out by even-odd winding. The hole
        // is the arch shrunk 10 px and moved 6 right and 10 down, leaving bands of 16 px left, 20
        // px at the top, 4 px right and none at the bottom, so the shadow is thickest from the top
        // left.
        frame.addRectangle (-100.0f, -100.0f, (float) width + 200.0f, (float) height + 200.0f);
        frame.addPath (archPath (Rectangle<float> (0.0f, 0.0f, (float) width, (float) height).reduced (10.0f).translated (6.0f, 10.0f)));
        frame.setUsingNonZeroWinding (false);
        drawSoftShadow (g, frame, {}, 18.0f, 0.8f, 8);
    }

    juce::Image drawCell (bool lit)
    {
        auto image = makeCanvas (width, height, false);
        juce::Graphics g (image);

        // Clip first: every later layer, including fills that span the whole canvas, stays inside
        // the arch and the canvas stays transparent outside it.
        g.reduceClipRegion (archPath ({ 0.0f, 0.0f, (float) width, (float) height }));
        // Back to front: the panel comes after the block and photoresistor so its tabs lie over
        // the block, and the shadow comes last so it darkens every layer.
        drawCavity (g, lit);
        drawMountingBlock (g, lit);
        drawPhotoresistor (g, lit);
        drawLightPanel (g, lit);

        if (lit)
            drawLightBetween (g);

        drawInnerShadow (g);
        return image;
    }
}

juce::Image drawCellOff()  { return drawCell (false); }
juce::Image drawCellGlow() { return drawCell (true); }

} // namespace artgen
