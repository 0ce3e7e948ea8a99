/*
 * Paints the opaque front-panel picture. drawPanel fills the leather front and the two walnut
 * cheeks with the material painters, each region with its own fixed seed number. It then draws
 * over them, in this order: the light falloff, the plate and cheek edges, the title, the
 * gold-lined sections, the cell, tube, meter and LED openings, each knob's recess with its scale
 * and caption, the preset window and the four corner screws. Every position comes from the layout
 * namespace, so the art lines up with where the preview places the controls. The helpers share no
 * state beyond the Graphics they are given, so later calls paint over earlier ones and the call
 * order decides what overlaps what.
 */
#include "PanelArt.h"

#include "ArtFonts.h"
#include "ArtKit.h"
#include "Materials.h"
#include "PanelLayout.h"
#include "VuArt.h"

namespace artgen
{

namespace
{
    using juce::Rectangle;
    using juce::Point;

    // Default opacity for strokeGold. Callers that want a fainter or stronger line pass their own
    // value.
    constexpr float lineAlpha = 0.9f;

    // The leather part of the panel, full height, between the two cheeks. With cheekWidth 50 and
    // panelWidth 1942 this runs from x 50 to 1892 and is 1842 wide.
    const Rectangle<float> frontArea { layout::cheekWidth, 0.0f,
                                       (float) layout::panelWidth - 2.0f * layout::cheekWidth, (float) layout::panelHeight };

    // ---------------------------------------------------------------- surface

    void drawLightFalloff (juce::Graphics& g)
    {
        // A studio light from the upper left: the front is a touch brighter
        // there and falls off towards the lower right.
        juce::ColourGradient light (juce::Colours::white.withAlpha (0.045f), 260.0f, 40.0f,
                                    juce::Colours::black.withAlpha (0.22f), 1800.0f, 900.0f, true);
        // The gradient is radial because the last argument is true. It is brightest at (260, 40)
        // and reaches its full darkening at the radius out to (1800, 900).
        g.setGradientFill (light);
        g.fillRect (frontArea);

        // A second, vertical wash brightens the top edge slightly and fades out by y = 200.
        juce::ColourGradient top (juce::Colours::white.withAlpha (0.03f), 0.0f, 0.0f,
                                  juce::Colours::transparentWhite, 0.0f, 200.0f, false);
        g.setGradientFill (top);
        g.fillRect (frontArea);
    }

    void drawFrontEdges (juce::Graphics& g)
    {
        // Alpha falls off quadratically across 18 one-pixel columns. Column 0 gets 0.30, column 9
        // gets 0.30 * 0.25 = 0.075 and column 17 about 0.001.
        const auto left = frontArea.getX(), right = frontArea.getRight();

        // The cheeks stand proud of the front: contact shadow on both sides,
        // a wider cast shadow right of the left cheek.
        for (int i = 0; i < 18; ++i)
        {
            const auto a = 0.30f * std::pow (1.0f - (float) i / 18.0f, 2.0f);
            g.setColour (juce::Colours::black.withAlpha (a));
            g.fillRect (left + (float) i, 0.0f, 1.0f, (float) layout::panelHeight);
        }
        // The right cheek gets only a narrow shadow. It is drawn leftwards from the front's right
        // edge over 8 columns, starting at alpha 0.25.
        for (int i = 0; i < 8; ++i)
        {
            const auto a = 0.25f * std::pow (1.0f - (float) i / 8.0f, 2.0f);
            g.setColour (juce::Colours::black.withAlpha (a));
            g.fillRect (right - 1.0f - (float) i, 0.0f, 1.0f, (float) layout::panelHeight);
        }

        // Top and bottom: the folded edge of the front plate.
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        // A 3 px dark band runs along the top and a 4 px band along the bottom. A one-pixel warm
        // highlight follows just inside each band.
        g.fillRect (left, 0.0f, frontArea.getWidth(), 3.0f);
        g.fillRect (left, (float) layout::panelHeight - 4.0f, frontArea.getWidth(), 4.0f);
        g.setColour (juce::Colour (0xffd8c9b0).withAlpha (0.10f));
        g.fillRect (left, 3.0f, frontArea.getWidth(), 1.0f);
        g.setColour (juce::Colour (0xffd8c9b0).withAlpha (0.06f));
        g.fillRect (left, (float) layout::panelHeight - 5.0f, frontArea.getWidth(), 1.0f);

        // The cheeks' own edges: a dark joint and a lit arris.
        for (auto x : { left - 1.0f, right })
        {
            // A one-pixel dark line sits just outside each end of the front, at the joint with
            // each cheek.
            g.setColour (juce::Colours::black.withAlpha (0.7f));
            g.fillRect (x, 0.0f, 1.0f, (float) layout::panelHeight);
        }
        // Thin warm highlights are drawn at x = 1, near the panel's left edge, and two pixels into
        // the right cheek.
        g.setColour (juce::Colour (0xfff0cfa0).withAlpha (0.18f));
        g.fillRect (1.0f, 0.0f, 1.0f, (float) layout::panelHeight);
        g.fillRect (right + 2.0f, 0.0f, 1.0f, (float) layout::panelHeight);
    }

    // ---------------------------------------------------------------- engraving

    void strokeGold (juce::Graphics& g, const juce::Path& path, float thickness, float alpha = lineAlpha)
    {
        // The path is stroked twice with the same stroke type. The first copy is dark and offset
        // (0.8, 1.2) down and right as a shadow, and the gold line goes on top, so the line reads
        // as cut into the surface.
        const juce::PathStrokeType stroke (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        g.setColour (juce::Colours::black.withAlpha (0.7f * alpha));
        g.strokePath (path, stroke, juce::AffineTransform::translation (0.8f, 1.2f));
        g.setColour (palette::goldTrim.withAlpha (alpha));
        g.strokePath (path, stroke);
    }

    // A gold-lined section; the caption, when there is one, sits in a gap of
    // the top line.
    void drawSection (juce::Graphics& g, Rectangle<float> box, const juce::String& caption, float captionX)
    {
        // The corner radius of 12 is used by every quadratic corner below. The font is measured
        // here so the gap in the top line fits the caption.
        constexpr float corner = 12.0f;
        const auto font = serifFont (22.0f, SerifWeight::semiBold, 0.22f);

        juce::Path outline;
        // With no caption both ends of the gap sit at the box centre, so the outline closes with
        // no visible break.
        auto gapLeft = box.getCentreX(), gapRight = box.getCentreX();

        if (caption.isNotEmpty())
        {
            // The gap is the caption's width plus 14 px on each side, centred on captionX rather
            // than on the box, so a caption can sit over the control it names. For example, a 100
            // px caption at captionX 217 leaves a gap from 153 to 281.
            const auto width = textWidth (font, caption);
            gapLeft = captionX - width * 0.5f - 14.0f;
            gapRight = captionX + width * 0.5f + 14.0f;
        }

        // The outline starts at the gap's right end, runs clockwise round the box with radius-12
        // corners and ends at the gap's left end. The top line is therefore broken only where the
        // caption goes.
        outline.startNewSubPath (gapRight, box.getY());
        outline.lineTo (box.getRight() - corner, box.getY());
        outline.quadraticTo (box.getRight(), box.getY(), box.getRight(), box.getY() + corner);
        outline.lineTo (box.getRight(), box.getBottom() - corner);
        outline.quadraticTo (box.getRight(), box.getBottom(), box.getRight() - corner, box.getBottom());
        outline.lineTo (box.getX() + corner, box.getBottom());
        outline.quadraticTo (box.getX(), box.getBottom(), box.getX(), box.getBottom() - corner);
        outline.lineTo (box.getX(), box.getY() + corner);
        outline.quadraticTo (box.getX(), box.getY(), box.getX() + corner, box.getY());
        outline.lineTo (gapLeft, box.getY());

        strokeGold (g, outline, 1.6f, 0.75f);

        // The caption box is 32 px tall and starts 16 px above the top line, so the text is
        // centred on that line inside the gap.
        if (caption.isNotEmpty())
            drawGoldEngraving (g, caption, Rectangle<float> (gapLeft, box.getY() - 16.0f, gapRight - gapLeft, 32.0f),
                               juce::Justification::centred, font);
    }

    void drawCaption (juce::Graphics& g, const juce::String& text, Point<float> centre, float height = 19.0f)
    {
        // The text is centred in a fixed 360 x 30 box around centre, using the semi-bold serif at
        // the given height.
        drawGoldEngraving (g, text, Rectangle<float> (360.0f, 30.0f).withCentre (centre),
                           juce::Justification::centred, serifFont (height, SerifWeight::semiBold, 0.2f));
    }

    void drawTitle (juce::Graphics& g)
    {
        const auto nameFont = serifFont (62.0f, SerifWeight::semiBold, 0.14f);
        const auto name = juce::String ("ORVANTA");
        const auto nameWidth = textWidth (nameFont, name);
        // The name's box is its measured width plus 10 px. Everything to its right is placed from
        // nameWidth, so it follows the name's real width.
        const Rectangle<float> nameArea (112.0f, 22.0f, nameWidth + 10.0f, 70.0f);
        drawGoldEngraving (g, name, nameArea, juce::Justification::centredLeft, nameFont);

        // A short rule between the name and the line that says what it is.
        const auto ruleX = nameArea.getX() + nameWidth + 26.0f;
        // The rule sits 26 px right of the name's measured end and runs from y 40 to 76. The
        // subtitle starts 24 px past the rule.
        juce::Path rule;
        rule.startNewSubPath (ruleX, 40.0f);
        rule.lineTo (ruleX, 76.0f);
        strokeGold (g, rule, 1.6f, 0.8f);

        const auto subtitleFont = serifFont (21.0f, SerifWeight::regular, 0.42f);
        drawGoldEngraving (g, "OPTICAL LEVELING AMPLIFIER",
                           Rectangle<float> (ruleX + 24.0f, 50.0f, 700.0f, 34.0f),
                           juce::Justification::centredLeft, subtitleFont);
    }

    // ---------------------------------------------------------------- recesses and openings

    void drawRecessWell (juce::Graphics& g, const juce::Path& opening, float depth)
    {
        // Inner walls: dark on the side facing the light, a thin lit lip
        // opposite.
        g.setColour (juce::Colour (0xff050404));
        // The whole opening is first filled near black as the floor of the well.
        g.fillPath (opening);

        g.saveState();
        // Drawing is clipped to the opening. A large rectangle is filled with a copy of the
        // opening cut out, shifted by (0.5, 0.8) * depth and using even-odd winding. Only the band
        // of the opening that the shifted copy misses, along its top and left, is darkened as the
        // shadow of the inner wall. For depth 6 the shift is (3, 4.8).
        g.reduceClipRegion (opening);
        juce::Path rim;
        rim.addRectangle (opening.getBounds().expanded (60.0f));
        rim.addPath (opening, juce::AffineTransform::translation (depth * 0.5f, depth * 0.8f));
        rim.setUsingNonZeroWinding (false);
        g.setColour (juce::Colours::black.withAlpha (0.9f));
        g.fillPath (rim);
        // restoreState pairs with the saveState above, so the clip does not affect later drawing.
        g.restoreState();
    }

    void drawKnobRecess (juce::Graphics& g, const layout::Knob& knob)
    {
        const auto r = knob.diameter * 0.5f;
        // The well's radius is the knob radius plus 10 px for large knobs or 7 px for small ones.
        // A 160 px knob gets a well of radius 90 and an 80 px knob one of radius 47.
        const auto recess = r + (knob.large ? 10.0f : 7.0f);
        const auto c = knob.centre;
        const auto bowl = Rectangle<float> (recess * 2.0f, recess * 2.0f).withCentre (c);

        // The front around the well is turned down a little (a counterbore).
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        // A dark ellipse 3 px larger than the well, nudged (0.6, 1) down and right, forms the
        // counterbore's shadow.
        g.fillEllipse (bowl.expanded (3.0f).translated (0.6f, 1.0f));

        // A linear gradient runs from near black, up and left of the centre, to a warmer dark down
        // and right, filling the well's floor.
        juce::ColourGradient well (juce::Colour (0xff020202), c.x - recess * 0.35f, c.y - recess * 0.4f,
                                   juce::Colour (0xff1a1613), c.x + recess * 0.45f, c.y + recess * 0.75f, false);
        g.setGradientFill (well);
        g.fillEllipse (bowl);

        // The lit lower-right lip of the well.
        juce::Path lip;
        // The arc runs from 0.55 pi to 1.2 pi, just inside the well's edge. With JUCE's angles,
        // measured clockwise from twelve o'clock, that is from just below three o'clock round past
        // six o'clock.
        lip.addCentredArc (c.x, c.y, recess - 0.8f, recess - 0.8f, 0.0f,
                           juce::MathConstants<float>::pi * 0.55f, juce::MathConstants<float>::pi * 1.2f, true);
        g.setColour (juce::Colour (0xffe8d7b8).withAlpha (0.22f));
        g.strokePath (lip, juce::PathStrokeType (1.3f));

        // Gold ring round the well.
        juce::Path ring;
        ring.addEllipse (bowl.expanded (2.2f));
        strokeGold (g, ring, knob.large ? 1.6f : 1.3f, 0.7f);

        // Scale ticks over the knob's rotary range.
        const auto inner = recess + (knob.large ? 7.0f : 6.0f);
        // Ticks start 7 px (large) or 6 px (small) outside the well. Large knobs get longer and
        // thicker ticks in both major and minor sizes.
        const auto majorLength = knob.large ? 15.0f : 10.0f;
        const auto minorLength = knob.large ? 8.0f : 6.0f;
        const auto majorWidth = knob.large ? 2.4f : 2.0f;
        const auto minorWidth = knob.large ? 1.5f : 1.3f;

        // Each tick is a radial gold line from inner to inner + length at the given dial angle.
        auto tick = [&] (float angle, float length, float width)
        {
            juce::Path t;
            t.startNewSubPath (pointOnDial (c, inner, angle));
            t.lineTo (pointOnDial (c, inner + length, angle));
            strokeGold (g, t, width, 0.95f);
        };

        // Stepped knobs get one major tick and one gold dot per position, spread evenly from start
        // to end. STEREO's 3 positions over -pi/3..pi/3 land at -60, 0 and +60 degrees. The return
        // skips the continuous scale.
        if (knob.positions > 1)
        {
            for (int i = 0; i < knob.positions; ++i)
            {
                const auto a = knob.startAngle + (knob.endAngle - knob.startAngle) * (float) i / (float) (knob.positions - 1);
                tick (a, majorLength, majorWidth);
                const auto dot = pointOnDial (c, inner + majorLength + 5.0f, a);
                g.setColour (juce::Colours::black.withAlpha (0.6f));
                // Each dot sits 5 px past the tip of its tick. A dark copy offset (0.7, 1) is
                // drawn first, then a 5 px disc with a gold gradient.
                g.fillEllipse (Rectangle<float> (5.0f, 5.0f).withCentre (dot).translated (0.7f, 1.0f));
                g.setGradientFill (goldGradient (dot.y - 2.5f, dot.y + 2.5f));
                g.fillEllipse (Rectangle<float> (5.0f, 5.0f).withCentre (dot));
            }
            return;
        }

        // Continuous knobs get 11 major ticks. Large knobs put 3 minor ticks between majors, small
        // knobs none, so steps is 40 for large knobs and 10 for small ones.
        const int majors = 11;
        const int minorsPerStep = knob.large ? 4 : 1;
        const int steps = (majors - 1) * minorsPerStep;

        for (int i = 0; i <= steps; ++i)
        {
            const auto a = knob.startAngle + (knob.endAngle - knob.startAngle) * (float) i / (float) steps;
            const bool major = i % minorsPerStep == 0;
            // The ticks at i = 0, steps and steps / 2 are 3 px longer: i = 20 on a large knob and
            // i = 5 on a small one. Both middles are divisible by minorsPerStep, so the middle
            // tick is always a major.
            const bool end = i == 0 || i == steps || i == steps / 2;
            tick (a, major ? majorLength + (end ? 3.0f : 0.0f) : minorLength, major ? majorWidth : minorWidth);
        }
    }

    void drawArchOpening (juce::Graphics& g, Rectangle<float> area)
    {
        // Cast shadow of the bezel, the bezel, then the dark window behind it.
        drawSoftShadow (g, archPath (area.expanded (7.0f)), { 2.0f, 4.0f }, 6.0f, 0.7f);

        // The layers go from the outside in: the shadow and bezel at +7 px, a lit stroke at +6.4
        // px, the chamfer at +3 px and the well at the opening's own size. Each fill covers the
        // inside of the one before, so this order is what leaves each ring visible.
        juce::ColourGradient bezel (juce::Colour (0xffeccf8e), area.getX(), area.getY(),
                                    juce::Colour (0xff5a3f18), area.getRight(), area.getBottom(), false);
        // A middle stop at 0.45 keeps the bezel from going straight from light to dark.
        bezel.addColour (0.45, juce::Colour (0xffb48a45));
        g.setGradientFill (bezel);
        g.fillPath (archPath (area.expanded (7.0f)));

        // Lit outer arris, then the bezel's chamfer falling into the window.
        g.setColour (juce::Colour (0xfffff1c8).withAlpha (0.45f));
        g.strokePath (archPath (area.expanded (6.4f)), juce::PathStrokeType (0.9f));
        // The chamfer runs dark to light, the reverse of the bezel, so its inner slope is shaded
        // opposite to the bezel's face.
        juce::ColourGradient chamfer (juce::Colour (0xff3d2a10), area.getX(), area.getY(),
                                      juce::Colour (0xfff3d9a0), area.getRight(), area.getBottom(), false);
        g.setGradientFill (chamfer);
        g.fillPath (archPath (area.expanded (3.0f)));

        drawRecessWell (g, archPath (area), 6.0f);
    }

    void drawVuOpening (juce::Graphics& g)
    {
        // The meter's bezel covers this; the front shows a gold-edged cut-out
        // with the meter set into it.
        const auto scale = layout::vuBounds.getWidth() / vuFaceUnits;
        // vuBezel is given in meter-face units. Scaling it by vuBounds width / vuFaceUnits and
        // offsetting it by vuBounds' origin puts it in panel coordinates, the same mapping
        // drawVuMeter in the preview uses.
        const auto bezel = (vuBezel * scale).translated (layout::vuBounds.getX(), layout::vuBounds.getY());
        juce::Path cut;
        // The cut-out is 5 px larger than the bezel and filled near black. The gold edge sits 2.5
        // px further out, with its radius grown from 24 to 26 to match.
        cut.addRoundedRectangle (bezel.expanded (5.0f), 24.0f);
        drawSoftShadow (g, cut, { 2.0f, 4.0f }, 5.0f, 0.6f);
        g.setColour (juce::Colour (0xff040303));
        g.fillPath (cut);
        juce::Path edge;
        edge.addRoundedRectangle (bezel.expanded (7.5f), 26.0f);
        strokeGold (g, edge, 1.6f, 0.85f);
    }

    void drawLedSlot (juce::Graphics& g)
    {
        // reduced (1, -3) narrows the slot by 1 px on each side. The negative amount lengthens it
        // by 3 px at each end. A corner radius of half the width makes both ends fully round.
        const auto slot = layout::ledLadderBounds.reduced (1.0f, -3.0f);
        juce::Path shape;
        shape.addRoundedRectangle (slot, slot.getWidth() * 0.5f);
        drawRecessWell (g, shape, 5.0f);

        juce::Path edge;
        edge.addRoundedRectangle (slot.expanded (3.0f), slot.getWidth() * 0.5f + 3.0f);
        strokeGold (g, edge, 1.4f, 0.8f);

        // One tick beside each LED; the tens and the clip LED get longer ones.
        const auto pitch = layout::ledLadderBounds.getHeight() / (float) layout::ledCount;
        // The pitch is 262 / 12 ≈ 21.8 px. Each tick is level with its LED's centre, counting up
        // from the bottom, with the same spacing drawLedLadder uses.
        for (int i = 0; i < layout::ledCount; ++i)
        {
            const auto y = layout::ledLadderBounds.getBottom() - ((float) i + 0.5f) * pitch;
            // Index 11 is the top LED.
            const bool longTick = i == 0 || i == 5 || i == 11;
            juce::Path t;
            t.startNewSubPath (slot.getRight() + 8.0f, y);
            t.lineTo (slot.getRight() + (longTick ? 22.0f : 15.0f), y);
            strokeGold (g, t, longTick ? 2.0f : 1.5f, 0.9f);
        }
    }

    void drawPresetWindow (juce::Graphics& g)
    {
        const auto window = layout::presetDisplayArea;
        juce::Path shape;
        shape.addRoundedRectangle (window, 8.0f);
        drawSoftShadow (g, shape, { 1.5f, 3.0f }, 4.0f, 0.5f);

        // A vertical gradient fills the glass, then the well shadow is drawn. Then an inset dark
        // panel, offset (1.5, 2.5), forms the display's face.
        juce::ColourGradient glass (juce::Colour (0xff0b0908), 0.0f, window.getY(),
                                    juce::Colour (0xff17120e), 0.0f, window.getBottom(), false);
        g.setGradientFill (glass);
        g.fillPath (shape);
        drawRecessWell (g, shape, 4.0f);
        g.setColour (juce::Colour (0xff100c0a).withAlpha (0.9f));
        g.fillRoundedRectangle (window.reduced (3.0f, 4.0f).translated (1.5f, 2.5f), 6.0f);

        // A faint reflection along the top of the glass.
        juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.06f), 0.0f, window.getY() + 4.0f,
                                    juce::Colours::transparentWhite, 0.0f, window.getCentreY(), false);
        g.setGradientFill (sheen);
        g.fillRoundedRectangle (window.reduced (6.0f, 4.0f).withHeight (window.getHeight() * 0.45f), 5.0f);

        juce::Path edge;
        edge.addRoundedRectangle (window.expanded (3.0f), 10.0f);
        strokeGold (g, edge, 1.5f, 0.85f);

        // Brass screws sit 14 px to either side of the window, on its centre line.
        drawScrew (g, { window.getX() - 14.0f, window.getCentreY() }, 6.0f, 0.6f, ScrewFinish::brass);
        drawScrew (g, { window.getRight() + 14.0f, window.getCentreY() }, 6.0f, 2.2f, ScrewFinish::brass);

        // The label is right-justified in a 160 px box that ends 38 px left of the window.
        drawGoldEngraving (g, "PRESET", Rectangle<float> (window.getX() - 198.0f, window.getCentreY() - 16.0f, 160.0f, 32.0f),
                           juce::Justification::centredRight, serifFont (22.0f, SerifWeight::semiBold, 0.22f));
    }
}

juce::Image drawPanel()
{
    // Between them, the three painters cover the full width. The left cheek spans 0..50, the front
    // 50..1892 and the right cheek 1892..1942.
    auto image = makeCanvas (layout::panelWidth, layout::panelHeight, true);

    paintLeather (image, { (int) frontArea.getX(), 0, (int) frontArea.getWidth(), layout::panelHeight }, 1801);
    paintWalnut (image, { 0, 0, (int) layout::cheekWidth, layout::panelHeight }, 2207);
    paintWalnut (image, { (int) frontArea.getRight(), 0, (int) layout::cheekWidth, layout::panelHeight }, 2311);

    juce::Graphics g (image);
    // Lighting and edges go directly over the materials and under everything else, so openings and
    // knobs drawn later are not shaded by the falloff.
    drawLightFalloff (g);
    drawFrontEdges (g);

    drawTitle (g);

    // Upper row: cell, meter, the two large knobs, output.
    drawSection (g, { 74.0f, 112.0f, 280.0f, 336.0f }, "CELL", layout::cellArea.getCentreX());
    // This section has the same x and width as vuBounds, and its caption is centred over the
    // meter.
    drawSection (g, { 368.0f, 112.0f, 550.0f, 336.0f }, "G.R.", layout::vuBounds.getCentreX());
    // An empty caption gives a closed outline. This one frames the two large knobs.
    drawSection (g, { 946.0f, 112.0f, 608.0f, 336.0f }, {}, 0.0f);
    drawSection (g, { 1580.0f, 112.0f, 284.0f, 336.0f }, "OUTPUT", layout::tubeArea.getCentreX());

    // Lower row: the sidechain pair, then mix, target and stereo.
    drawSection (g, { 74.0f, 470.0f, 704.0f, 218.0f }, "SIDECHAIN", 425.5f);
    drawSection (g, { 808.0f, 470.0f, 1056.0f, 218.0f }, {}, 0.0f);

    // The openings are drawn after the sections, so they cover the gold lines wherever the two
    // overlap.
    drawArchOpening (g, layout::cellArea);
    drawArchOpening (g, layout::tubeArea);
    drawVuOpening (g);
    drawLedSlot (g);

    for (const auto& knob : layout::knobs)
    {
        drawKnobRecess (g, knob);
        // r repeats drawKnobRecess's geometry: well radius, plus tick inset, plus 18 for large
        // knobs (their lengthened 15 + 3 end ticks) or 10 for small ones (the plain major length).
        // A large knob gives 80 + 10 + 7 + 18 = 115, so its caption is centred 135 px above the
        // knob centre. An 80 px knob gives 63, so its caption sits 81 px above.
        const auto r = knob.diameter * 0.5f + (knob.large ? 10.0f : 7.0f) + (knob.large ? 7.0f + 18.0f : 6.0f + 10.0f);
        drawCaption (g, knob.caption, { knob.centre.x, knob.centre.y - r - (knob.large ? 20.0f : 18.0f) },
                     knob.large ? 21.0f : 19.0f);
    }

    drawPresetWindow (g);

    // inset is 77, so the screws sit 27 px into the front from each cheek and 27 px from the top
    // and bottom.
    const float inset = layout::cheekWidth + 27.0f;
    drawScrew (g, { inset, 27.0f }, 11.0f, 0.4f, ScrewFinish::brass);
    drawScrew (g, { (float) layout::panelWidth - inset, 27.0f }, 11.0f, 2.0f, ScrewFinish::brass);
    drawScrew (g, { inset, (float) layout::panelHeight - 27.0f }, 11.0f, 2.7f, ScrewFinish::brass);
    drawScrew (g, { (float) layout::panelWidth - inset, (float) layout::panelHeight - 27.0f }, 11.0f, 1.1f, ScrewFinish::brass);

    return image;
}

} // namespace artgen
