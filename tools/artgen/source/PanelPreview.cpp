/*
 * Builds a preview of the whole front panel. It loads the generated pictures from an assets folder
 * and draws one fixed example state over the panel picture: knob settings, cell and tube glow, a
 * meter reading, an LED level, the switch, the preset name, the selectors, and the maker plate and
 * badges. writePreview loads every named file into a map keyed by file name and stops at the first
 * one that fails. It then composites, encodes the result as PNG and writes it. Each helper takes
 * its positions from the layout namespace, the same one the panel art is drawn around, so
 * misplaced art shows up here as misalignment.
 */
#include "PanelPreview.h"

#include "ArtCheck.h"
#include "ArtFonts.h"
#include "ArtKit.h"
#include "PanelLayout.h"
#include "VuArt.h"

#include <iostream>
#include <map>

namespace artgen
{

namespace
{
    using juce::Rectangle;
    using juce::Point;

    using Pictures = std::map<juce::String, juce::Image>;

    // This colour is used for the lit A/B button's frame and letter.
    const juce::Colour amber { 0xffffc46b };

    juce::Font panelFont (float height, bool bold, float kerning)
    {
        return serifFont (height, bold ? SerifWeight::bold : SerifWeight::regular, kerning);
    }

    void engraved (juce::Graphics& g, const juce::String& text, Rectangle<float> area,
                   juce::Justification justification, juce::Colour colour)
    {
        // A half-alpha dark copy offset (1, 2) sits under the text to give it an engraved look.
        // The true argument lets JUCE shorten text that does not fit, using an ellipsis.
        g.setColour (juce::Colour (0x80000000));
        g.drawText (text, area.translated (1.0f, 2.0f), justification, true);
        g.setColour (colour);
        g.drawText (text, area, justification, true);
    }

    // Knob as the look-and-feel draws it: shadow, turned picture, highlight.
    void drawKnob (juce::Graphics& g, const juce::Image& picture, const layout::Knob& knob, float position)
    {
        const auto d = knob.diameter;
        const auto L = knob.centre.x - d * 0.5f, T = knob.centre.y - d * 0.5f;
        // position runs 0..1 and maps linearly onto the knob's angle range. On a -150..+150 degree
        // knob, 0.5 gives twelve o'clock and 0.52 gives -150 + 0.52 * 300 = 6 degrees clockwise.
        const auto angle = knob.startAngle + position * (knob.endAngle - knob.startAngle);

        // Four stacked translucent discs, largest first, build a soft shadow. Disc n is 2n px
        // larger than 0.94 d and offset by (0.8n - n, 1.7n - n) = (-0.2n, 0.7n), so the shadow
        // leans downwards.
        for (int n = 4; n >= 1; --n)
        {
            g.setColour (juce::Colour (0x21000000));
            const auto fn = (float) n;
            const auto size = juce::jmax (0.94f * d + 2.0f * fn, 0.0f);
            g.fillEllipse (L + 0.03f * d + 0.8f * fn - fn, T + 0.03f * d + 1.7f * fn - fn, size, size);
        }

        const auto w = (float) picture.getWidth(), h = (float) picture.getHeight();
        g.setOpacity (1.0f);
        // The picture is centred on the origin, scaled uniformly so its width equals the diameter,
        // rotated to the knob's angle and then moved to the knob's centre.
        g.drawImageTransformed (picture, juce::AffineTransform::translation (-w * 0.5f, -h * 0.5f)
                                             .scaled (d / w)
                                             .rotated (angle)
                                             .translated (knob.centre.x, knob.centre.y));

        // Only large knobs get this faint radial highlight. It is centred up and left of the
        // knob's centre, 2 px inside the rim.
        if (knob.large)
        {
            const Point<float> hot (L + 0.3f * d, T + 0.22f * d);
            juce::ColourGradient highlight (juce::Colour (0x1affffff), hot.x, hot.y,
                                            juce::Colour (0x00ffffff), knob.centre.x, knob.centre.y + 0.1f * d, true);
            g.setGradientFill (highlight);
            g.fillEllipse (L + 2.0f, T + 2.0f, d - 4.0f, d - 4.0f);
        }
    }

    void drawCellWindow (juce::Graphics& g, const Pictures& pictures, float level)
    {
        const auto bounds = layout::cellArea.expanded (50.0f);
        const auto W = bounds.getWidth(), H = bounds.getHeight();
        const auto inner = layout::cellArea;

        // The glow's centre sits 42 % across and 45 % down the inner area, which is the bounds
        // minus the 50 px margin. Its alpha scales with level, so at 0.55 the centre gets 0.45 *
        // 0.55 ≈ 0.25.
        const Point<float> c (bounds.getX() + 50.0f + 0.42f * (W - 100.0f), bounds.getY() + 50.0f + 0.45f * (H - 100.0f));
        juce::ColourGradient glow (palette::cellGlow.withAlpha (0.45f * level), c.x, c.y,
                                   palette::cellGlow.withAlpha (0.0f), c.x + 0.55f * W, c.y, true);
        glow.addColour (0.5, palette::cellGlow.withAlpha (0.16f * level));
        g.setGradientFill (glow);
        g.fillEllipse (bounds);

        // The off picture is drawn in full and the glow picture goes over it at opacity level, so
        // level blends between off and lit. Opacity is reset afterwards so later drawing is not
        // faded.
        g.drawImage (pictures.at ("cell_off.png"), inner, juce::RectanglePlacement::stretchToFit);
        g.setOpacity (level);
        g.drawImage (pictures.at ("cell_glow.png"), inner, juce::RectanglePlacement::stretchToFit);
        g.setOpacity (1.0f);
    }

    void drawTubeWindow (juce::Graphics& g, const Pictures& pictures, float level)
    {
        const auto bounds = layout::tubeArea.expanded (40.0f);
        const auto W = bounds.getWidth(), H = bounds.getHeight();
        const auto inner = layout::tubeArea;
        const juce::Colour orange (0xffff8a2a);

        const Point<float> c (bounds.getX() + 40.0f + 0.5f * (W - 80.0f), bounds.getY() + 40.0f + 0.42f * (H - 80.0f));
        juce::ColourGradient glow (orange.withAlpha (0.8f * level), c.x, c.y, orange.withAlpha (0.0f), c.x + 0.6f * W, c.y, true);
        glow.addColour (0.55, orange.withAlpha (0.4f * level));
        glow.addColour (0.8, orange.withAlpha (0.12f * level));
        // The saved state clips to the expanded bounds, because the glow ellipse is 1.2 W wide and
        // would spill past them. The clip is restored when the function returns.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (bounds.toNearestInt());
        g.setGradientFill (glow);
        g.fillEllipse (bounds.getX() - 0.1f * W, bounds.getY(), 1.2f * W, H);

        g.drawImage (pictures.at ("tube_off.png"), inner, juce::RectanglePlacement::stretchToFit);
        // The lit picture reaches full opacity at level 1 / 1.35 ≈ 0.74. At the 0.62 used in this
        // preview it is drawn at 0.837.
        g.setOpacity (juce::jmin (1.0f, 1.35f * level));
        g.drawImage (pictures.at ("tube_on.png"), inner, juce::RectanglePlacement::stretchToFit);
        g.setOpacity (1.0f);
    }

    void drawSelector (juce::Graphics& g, Rectangle<float> b, const juce::String& main, const juce::String& sub, bool framed)
    {
        const auto W = b.getWidth(), H = b.getHeight();
        // Framed selectors get a shadowed dark rounded box with a gold border. Unframed ones draw
        // only the arrows and the text.
        if (framed)
        {
            g.setColour (juce::Colours::black.withAlpha (0.55f));
            g.fillRoundedRectangle (b.translated (0.0f, 1.5f), 4.0f);
            g.setColour (palette::nearBlack.withAlpha (0.92f));
            g.fillRoundedRectangle (b, 4.0f);
            g.setColour (palette::goldTrim.withAlpha (0.7f));
            g.drawRoundedRectangle (b.reduced (0.5f), 4.0f, 1.1f);
        }

        g.setColour (palette::lightGold.withAlpha (0.75f));
        for (bool right : { false, true })
        {
            // The arrows fill the outer 16 % of the width on each side and point outwards. s is 28
            // % of the strip's smaller side, so a 134 x 30 selector gets s = 0.28 * 21.44 ≈ 6.0.
            const auto area = right ? Rectangle<float> (b.getX() + 0.84f * W, b.getY(), 0.16f * W, H)
                                    : Rectangle<float> (b.getX(), b.getY(), 0.16f * W, H);
            const auto s = 0.28f * juce::jmin (area.getWidth(), area.getHeight());
            const auto cc = area.getCentre();
            juce::Path arrow;
            if (right)
                arrow.addTriangle (cc.x - 0.5f * s, cc.y - s, cc.x - 0.5f * s, cc.y + s, cc.x + 0.6f * s, cc.y);
            else
                arrow.addTriangle (cc.x + 0.5f * s, cc.y - s, cc.x + 0.5f * s, cc.y + s, cc.x - 0.6f * s, cc.y);
            g.fillPath (arrow);
        }

        // The middle 68 % of the width holds two lines. The main text is bottom-aligned in the top
        // 54 % and the sub text is top-aligned in the rest, so the two meet at the split. For H =
        // 30 the main font is 15 px and the sub font about 13.1 px.
        const auto column = Rectangle<float> (b.getX() + 0.16f * W, b.getY(), 0.68f * W, H);
        const auto mainHeight = juce::jmin (H, 0.54f * H);
        g.setColour (palette::lightGold);
        g.setFont (panelFont (0.5f * H, true, 0.06f));
        // Each text is fitted to one line and may be squeezed horizontally to 60 % (main) or 70 %
        // (sub) before it is cut.
        g.drawFittedText (main, column.withHeight (mainHeight).toNearestInt(), juce::Justification::centredBottom, 1, 0.6f);
        g.setColour (palette::creamText.withAlpha (0.85f));
        g.setFont (panelFont (0.95f * (H - mainHeight), false, 0.08f));
        g.drawFittedText (sub, column.withTrimmedTop (mainHeight).toNearestInt(), juce::Justification::centredTop, 1, 0.7f);
    }

    void drawVuMeter (juce::Graphics& g, const Pictures& pictures, float valueDb, const juce::String& label)
    {
        const auto b = layout::vuBounds;
        juce::Graphics::ScopedSaveState outer (g);
        // The outer state moves the origin to the meter's corner. All later coordinates are face
        // units multiplied by s, which is 550 / vuFaceUnits.
        g.addTransform (juce::AffineTransform::translation (b.getX(), b.getY()));

        const auto s = b.getWidth() / vuFaceUnits;
        g.drawImage (pictures.at ("vu.png"), { 0.0f, 0.0f, b.getWidth(), b.getHeight() }, juce::RectanglePlacement::stretchToFit);

        // The inner state clips to the glass, a rounded rectangle with a 46-unit radius. It lasts
        // to the end of the function, so the scale numbers, needle, cover and glint are all
        // clipped to it.
        juce::Graphics::ScopedSaveState inner (g);
        juce::Path glass;
        glass.addRoundedRectangle (vuGlass * s, 46.0f * s);
        g.reduceClipRegion (glass);

        g.setFont (panelFont (52.0f * s, false, 0.0f));
        for (const auto& p : vuScale)
        {
            g.setColour (p.db > 0.0f ? juce::Colour (0xffb8261c) : palette::vuInk.withAlpha (0.9f));
            // Each number sits 38 units outside its tick radius, along its angle, measured from a
            // pivot at (885, 1730) face units. Marks above 0 dB are red and the rest are ink. The
            // numbers show absolute values, so -3 prints as 3.
            const auto r = p.radius + 38.0f;
            const auto a = p.angleDegrees * 0.017453292f;
            const Point<float> centre ((885.0f + std::sin (a) * r) * s, (1730.0f - std::cos (a) * r) * s);
            g.drawText (juce::String ((int) std::abs (p.db)), Rectangle<float> (90.0f * s, 56.0f * s).withCentre (centre),
                        juce::Justification::centred, true);
        }

        g.setColour (palette::vuInk.withAlpha (0.8f));
        g.setFont (panelFont (34.0f * s, false, 0.14f));
        g.drawText (label, Rectangle<float> (800.0f * s, 40.0f * s).withCentre ({ 885.0f * s, 575.0f * s }),
                    juce::Justification::centred, true);

        // vuAngleFor gives degrees, which are converted to radians. The needle is built pointing
        // straight up from the pivot and rotated, so positive angles turn it clockwise on screen.
        const auto angle = vuAngleFor (valueDb) * 0.017453292f;
        // needle returns a tapered quad 1465 units long, with the given base width at the pivot
        // and the tip width at the far end.
        auto needle = [&] (float base, float tip)
        {
            const auto length = 1465.0f * s;
            juce::Path p;
            p.startNewSubPath (-base / 2.0f, 0.0f);
            p.lineTo (-tip / 2.0f, -length);
            p.lineTo (tip / 2.0f, -length);
            p.lineTo (base / 2.0f, 0.0f);
            p.closeSubPath();
            return p;
        };
        const Point<float> pivot (885.0f * s, 1730.0f * s);
        // A wider shadow needle offset (4, 3) is drawn first, then the needle itself.
        g.setColour (juce::Colours::black.withAlpha (0.16f));
        g.fillPath (needle (3.4f, 1.6f), juce::AffineTransform::rotation (angle).translated (pivot.x + 4.0f, pivot.y + 3.0f));
        g.setColour (juce::Colour (0xff17110c));
        g.fillPath (needle (2.6f, 1.1f), juce::AffineTransform::rotation (angle).translated (pivot.x, pivot.y));

        // The cover picture goes on after the needle, so it is drawn over the needle.
        g.drawImage (pictures.at ("vu_cover.png"), { 0.0f, 0.0f, b.getWidth(), b.getHeight() }, juce::RectanglePlacement::stretchToFit);

        // A faint light wedge crosses the top of the glass: a straight top edge, the right side
        // down to 18 %, and a quadratic curve back to 26 % on the left.
        const auto x0 = 158.0f * s, y0 = 148.0f * s, gw = 1459.0f * s, gh = 590.0f * s;
        juce::Path glint;
        glint.startNewSubPath (x0, y0);
        glint.lineTo (x0 + gw, y0);
        glint.lineTo (x0 + gw, y0 + 0.18f * gh);
        glint.quadraticTo (x0 + 0.5f * gw, y0 + 0.36f * gh, x0, y0 + 0.26f * gh);
        glint.closeSubPath();
        g.setColour (juce::Colours::white.withAlpha (0.06f));
        g.fillPath (glint);
    }

    void drawLedLadder (juce::Graphics& g, float levelDb)
    {
        // An LED lights when levelDb is at or above its threshold. At the -8 dB used here, the six
        // LEDs from -40 to -10 are lit and the rest are dark.
        static constexpr std::array<float, 12> thresholds { -40, -30, -24, -18, -14, -10, -7, -5, -3, -2, -1, -0.1f };
        const auto b = layout::ledLadderBounds;
        const auto W = b.getWidth(), H = b.getHeight();
        const auto pitch = H / 12.0f;
        // The diameter is the smaller of 78 % of the pitch and 62 % of the width. With a pitch of
        // 262 / 12 ≈ 21.8 that is 17.0 against 25.4, so 17.0.
        const auto d = juce::jmin (0.78f * pitch, 0.62f * W);
        const auto r = d / 2.0f;
        const auto cx = b.getX() + W / 2.0f;

        for (int i = 0; i < 12; ++i)
        {
            // Index 0 is the bottom LED, matching the tick order in the panel art.
            const auto cy = b.getY() + H - ((float) i + 0.5f) * pitch;
            // The bottom seven LEDs are green, the next three amber and the top two red.
            const auto c = i < 7 ? juce::Colour (0xff6dff3c) : i < 10 ? juce::Colour (0xffffb21e) : juce::Colour (0xffff3a24);
            const bool lit = levelDb >= thresholds[(size_t) i];
            const Rectangle<float> led (cx - r, cy - r, d, d);

            if (lit)
            {
                juce::ColourGradient halo (c.withAlpha (0.45f), cx, cy, c.withAlpha (0.0f), cx + 1.3f * d, cy, true);
                g.setGradientFill (halo);
                g.fillEllipse (led.expanded (0.8f * d));
            }

            // Lit lenses run from bright to slightly dark. Unlit lenses are much darker and
            // desaturated.
            juce::ColourGradient lens (lit ? c.brighter (0.6f) : c.darker (2.6f).withMultipliedSaturation (0.7f),
                                       cx - 0.15f * d, cy - 0.2f * d,
                                       lit ? c.darker (0.3f) : c.darker (4.0f), cx + r, cy + r, true);
            g.setGradientFill (lens);
            g.fillEllipse (led);
            g.setColour (juce::Colours::black.withAlpha (0.6f));
            g.drawEllipse (led, 1.0f);
            g.setColour (juce::Colours::white.withAlpha (lit ? 0.55f : 0.18f));
            g.fillEllipse (Rectangle<float> (0.32f * d, 0.22f * d).withCentre ({ cx - 0.12f * d, cy - 0.2f * d }));
        }
    }

    void drawModeSwitch (juce::Graphics& g, const Pictures& pictures, bool limit)
    {
        const auto b = layout::modeSwitchBounds;
        const auto W = b.getWidth(), H = b.getHeight();
        // L is the lever's drawn length: 1.7 H = 54.4 px for the 32 px bounds. Each label gets the
        // space on its side minus a 6 px gap: (350 - 54.4) / 2 - 6 = 141.8.
        const auto L = 1.7f * H;
        const auto lw = (W - L) / 2.0f - 6.0f;

        g.setFont (panelFont (0.56f * H, false, 0.16f));
        // Both label boxes are snapped to whole pixels, and the unselected label is dimmed to 0.55
        // alpha.
        engraved (g, "COMPRESS", Rectangle<float> (b.getX(), b.getY(), lw, H).toNearestInt().toFloat(),
                  juce::Justification::centredRight, palette::creamGold.withAlpha (limit ? 0.55f : 1.0f));
        engraved (g, "LIMIT", Rectangle<float> (b.getRight() - lw, b.getY(), lw, H).toNearestInt().toFloat(),
                  juce::Justification::centredLeft, palette::creamGold.withAlpha (limit ? 1.0f : 0.55f));

        const auto& lever = pictures.at (limit ? "toggle_down.png" : "toggle_up.png");
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (b.toNearestInt());
        const auto pw = (float) lever.getWidth(), ph = (float) lever.getHeight();
        // The lever is centred, scaled so its width equals L, rotated a quarter turn anticlockwise
        // and moved to the switch's centre. It is clipped to the switch bounds.
        g.drawImageTransformed (lever, juce::AffineTransform::translation (-pw / 2.0f, -ph / 2.0f)
                                           .scaled (L / pw)
                                           .rotated (-1.5707964f)
                                           .translated (b.getCentreX(), b.getCentreY()));
    }

    void drawPresetAndCompare (juce::Graphics& g, const juce::String& presetName, int slot)
    {
        const auto p = layout::presetDisplayArea.reduced (6.0f, 4.0f);
        g.setColour (palette::creamGold.withAlpha (0.7f));
        for (bool right : { false, true })
        {
            // The arrows sit 22 px in from each end of the inner display and point outwards. The
            // name is fitted between them, 44 px in from each side.
            const auto cx = right ? p.getRight() - 22.0f : p.getX() + 22.0f, cy = p.getCentreY();
            juce::Path arrow;
            if (right) arrow.addTriangle (cx - 5.0f, cy - 9.0f, cx - 5.0f, cy + 9.0f, cx + 7.0f, cy);
            else       arrow.addTriangle (cx + 5.0f, cy - 9.0f, cx + 5.0f, cy + 9.0f, cx - 7.0f, cy);
            g.fillPath (arrow);
        }
        g.setColour (palette::creamText);
        g.setFont (panelFont (27.0f, false, 0.06f));
        g.drawFittedText (presetName, p.reduced (44.0f, 0.0f).toNearestInt(), juce::Justification::centred, 1, 0.7f);

        const auto ab = layout::abSwitchBounds;
        // Two buttons split the A/B area with a 6 px gap. For 88 px each is (82 / 2) - 2 = 39 px
        // wide, and B starts 47 px after A.
        const auto pw = (ab.getWidth() - 6.0f) / 2.0f - 2.0f, ph = ab.getHeight() - 2.0f;
        for (int i = 0; i < 2; ++i)
        {
            const auto x = ab.getX() + 1.0f + (float) i * ((ab.getWidth() - 6.0f) / 2.0f + 6.0f);
            // slot chooses the lit button, 0 for A and 1 for B. Any other value lights neither.
            const bool lit = i == slot;
            g.setColour (juce::Colour (0x80000000));
            g.fillRoundedRectangle (x + 1.0f, ab.getY() + 3.0f, pw, ph, 4.0f);
            g.setColour (juce::Colour (0xeb0e0b09));
            g.fillRoundedRectangle (x, ab.getY() + 1.0f, pw, ph, 4.0f);
            g.setColour (lit ? amber : palette::goldTrim.withAlpha ((juce::uint8) 140));
            g.drawRoundedRectangle (x + 0.5f, ab.getY() + 1.5f, pw - 1.0f, ph - 1.0f, 4.0f, lit ? 1.6f : 1.1f);
            g.setColour (lit ? amber : palette::creamText.withAlpha ((juce::uint8) 140));
            g.setFont (panelFont (19.0f, true, 0.05f));
            g.drawText (i == 0 ? "A" : "B", Rectangle<float> (x, ab.getY() + 1.0f, pw, ph), juce::Justification::centred, true);
        }
    }

    void drawPlateAndBadges (juce::Graphics& g)
    {
        const auto plate = layout::makerPlate;
        // These coordinates are literal numbers that match makerPlate and betaBadge in the layout.
        // Moving those rectangles does not move this border, text, screws or badge.
        g.setColour (juce::Colour (0x8c000000));
        g.fillRoundedRectangle (plate.translated (2.0f, 3.0f), 5.0f);
        juce::ColourGradient face (juce::Colour (0xfff6dc9a), 1310.0f, 720.0f, juce::Colour (0xff6e4e1c), 1540.0f, 754.0f, false);
        face.addColour (0.35, juce::Colour (0xffcfa456));
        face.addColour (0.65, juce::Colour (0xff9a7330));
        g.setGradientFill (face);
        g.fillRoundedRectangle (plate, 5.0f);
        g.setColour (juce::Colour (0xcc3a2810));
        g.drawRoundedRectangle (1313.5f, 723.5f, 223.0f, 27.0f, 3.5f, 1.2f);
        g.setFont (panelFont (17.0f, true, 0.38f));
        // The name is drawn twice, a light copy 1.2 px lower and then the dark text, for a stamped
        // look.
        g.setColour (juce::Colour (0x8cfbe9be));
        g.drawText ("MIRT AUDIO", Rectangle<float> (1334.0f, 721.2f, 182.0f, 34.0f), juce::Justification::centred, true);
        g.setColour (juce::Colour (0xff2a1a08));
        g.drawText ("MIRT AUDIO", Rectangle<float> (1334.0f, 720.0f, 182.0f, 34.0f), juce::Justification::centred, true);
        // Two small screws with diagonal slots sit at x 1322 and 1528, inside the ends of the
        // plate.
        for (auto x0 : { 1322.0f, 1528.0f })
        {
            juce::ColourGradient screw (juce::Colour (0xfff0d8a0), x0 - 4.0f, 733.0f, juce::Colour (0xff5a4018), x0 + 4.0f, 741.0f, false);
            g.setGradientFill (screw);
            g.fillEllipse (x0 - 4.0f, 733.0f, 8.0f, 8.0f);
            g.setColour (juce::Colour (0xff2a1d0e));
            g.drawLine (x0 - 2.5f, 739.5f, x0 + 2.5f, 734.5f, 1.2f);
        }

        g.setFont (panelFont (24.0f, false, 0.08f));
        // The text is built with fromUTF8 because the literal contains a multi-byte UTF-8
        // sequence.
        engraved (g, juce::String::fromUTF8 ("44.1 kHz  \xc2\xb7  512"), layout::statusLineArea,
                  juce::Justification::centredRight, palette::creamText);

        // The beta badge is drawn as a shadow offset (1, 2), then a dark fill, then a border and
        // text in one colour.
        g.setColour (juce::Colour (0x73000000));
        g.fillRoundedRectangle (1403.0f, 52.0f, 66.0f, 26.0f, 4.0f);
        g.setColour (juce::Colour (0xe60e0b09));
        g.fillRoundedRectangle (1402.0f, 50.0f, 66.0f, 26.0f, 4.0f);
        g.setColour (juce::Colour (0xd9ffc46b));
        g.drawRoundedRectangle (1402.5f, 50.5f, 65.0f, 25.0f, 4.0f, 1.2f);
        g.setFont (panelFont (15.0f, true, 0.3f));
        g.drawText ("BETA", Rectangle<float> (1403.5f, 50.5f, 66.0f, 26.0f), juce::Justification::centred, true);
    }

    juce::Image composite (const Pictures& pictures)
    {
        // The image is an opaque RGB image at panel size, cleared on creation. The panel picture
        // is drawn at (0, 0) unscaled, so a smaller picture would leave the cleared area showing.
        juce::Image image (juce::Image::RGB, layout::panelWidth, layout::panelHeight, true, juce::SoftwareImageType());
        juce::Graphics g (image);

        g.drawImageAt (pictures.at ("panel_black.png"), 0, 0);
        drawPlateAndBadges (g);

        // "Lead Vocal": peak reduction 52, gain 1.4 dB, sidechain HPF 80 Hz,
        // emphasis 20 %, mix 100 %, target off, stereo linked.
        const std::array<float, 7> positions { 0.52f, 0.285f, 0.473f, 0.2f, 1.0f, 0.0f, 0.0f };
        // positions pairs with layout::knobs by index. For STEREO, 0 is the first of its three
        // stepped positions.
        for (size_t i = 0; i < layout::knobs.size(); ++i)
            drawKnob (g, pictures.at (layout::knobs[i].large ? "knob_large.png" : "knob_small.png"), layout::knobs[i], positions[i]);

        drawCellWindow (g, pictures, 0.55f);
        drawTubeWindow (g, pictures, 0.62f);
        drawVuMeter (g, pictures, -4.0f, "GAIN REDUCTION");
        drawLedLadder (g, -8.0f);
        drawModeSwitch (g, pictures, false);
        drawPresetAndCompare (g, "Lead Vocal", 0);
        drawSelector (g, layout::cellSelectorBounds, "NEW", "TYPE B", true);
        drawSelector (g, layout::tubeSelectorBounds, "PUNCH", "12BH7", false);
        return image;
    }
}

bool writePreview (const juce::File& assetsFolder, const juce::File& outputFile)
{
    // This list contains every name composite looks up with at(). A missing or unreadable file
    // stops the run before any drawing.
    const juce::StringArray names { "panel_black.png", "knob_large.png", "knob_small.png", "cell_off.png", "cell_glow.png",
                                    "tube_off.png", "tube_on.png", "vu.png", "vu_cover.png", "toggle_up.png", "toggle_down.png" };
    Pictures pictures;

    for (const auto& name : names)
    {
        auto image = juce::ImageFileFormat::loadFrom (assetsFolder.getChildFile (name));
        if (! image.isValid())
        {
            std::cerr << "cannot read " << assetsFolder.getChildFile (name).getFullPathName() << "\n";
            return false;
        }
        pictures[name] = image;
    }

    const auto png = encodePng (composite (pictures));
    // createDirectory also succeeds when the folder already exists. Either failure is reported and
    // the function returns false.
    if (! outputFile.getParentDirectory().createDirectory() || ! outputFile.replaceWithData (png.getData(), png.getSize()))
    {
        std::cerr << "cannot write " << outputFile.getFullPathName() << "\n";
        return false;
    }

    std::cout << "preview: " << outputFile.getFullPathName() << "\n";
    return true;
}

} // namespace artgen
