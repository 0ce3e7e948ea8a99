/*
 * Holds the drawing helpers the artwork generator shares: canvases, gold and brass gradients,
 * engraved and plain text, an arch outline, a layered soft shadow and a screw head. Each helper
 * sets the Graphics state it needs and paints straight into the context it is given. Later calls
 * therefore paint over earlier ones, and the caller's order sets the layering.
 */
#include "ArtKit.h"

namespace artgen
{

juce::Image makeCanvas (int width, int height, bool opaque)
{
    // The true starts the image cleared. That makes an ARGB canvas fully transparent, while an
    // opaque RGB canvas is then filled black.
    juce::Image image (opaque ? juce::Image::RGB : juce::Image::ARGB, width, height, true,
                       juce::SoftwareImageType());

    if (opaque)
        image.clear (image.getBounds(), juce::Colours::black);

    return image;
}

juce::ColourGradient goldGradient (float top, float bottom, float alpha)
{
    // The gradient runs straight down from top to bottom with x fixed at 0, so only y matters.
    // Every stop is multiplied by alpha, which lets the same gold be laid on faintly.
    juce::ColourGradient gradient (juce::Colour (0xfff7e3ae).withMultipliedAlpha (alpha), 0.0f, top,
                                   juce::Colour (0xff8f6a2c).withMultipliedAlpha (alpha), 0.0f, bottom, false);
    gradient.addColour (0.38, juce::Colour (0xffe3c27c).withMultipliedAlpha (alpha));
    gradient.addColour (0.62, juce::Colour (0xffc49a52).withMultipliedAlpha (alpha));
    return gradient;
}

juce::ColourGradient brassGradient (juce::Rectangle<float> bounds)
{
    // The gradient runs diagonally from the top-left to the bottom-right corner of bounds.
    juce::ColourGradient gradient (juce::Colour (0xfff8e2a6), bounds.getX(), bounds.getY(),
                                   juce::Colour (0xff5c4016), bounds.getRight(), bounds.getBottom(), false);
    gradient.addColour (0.35, juce::Colour (0xffd6ac5e));
    gradient.addColour (0.7, juce::Colour (0xff9b7331));
    return gradient;
}

void drawGoldEngraving (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                        juce::Justification justification, const juce::Font& font)
{
    g.setFont (font);

    // Draws a dark copy shifted up and left, then a faint light copy shifted down and right, then
    // the gold text on top. Together they give a cut-in look, and each pass must come before the
    // one that covers it.
    g.setColour (juce::Colours::black.withAlpha (0.75f));
    g.drawText (text, area.translated (-0.7f, -0.9f), justification, false);

    g.setColour (juce::Colour (0xfffff3d0).withAlpha (0.16f));
    g.drawText (text, area.translated (0.6f, 1.0f), justification, false);

    // The gold spans from half the ascent above the area's centre to 0.42 of it below, roughly the
    // letters' own height. For example, ascent 20 with the centre at y 50 gives 40 to 58.4.
    const auto glyphTop = area.getCentreY() - font.getAscent() * 0.5f;
    const auto glyphBottom = area.getCentreY() + font.getAscent() * 0.42f;
    g.setGradientFill (goldGradient (glyphTop, glyphBottom));
    g.drawText (text, area, justification, false);
}

void drawInk (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
              juce::Justification justification, const juce::Font& font, juce::Colour ink)
{
    g.setFont (font);
    g.setColour (ink);
    g.drawText (text, area, justification, false);
}

float textWidth (const juce::Font& font, const juce::String& text)
{
    return font.getStringWidthFloat (text);
}

juce::Path archPath (juce::Rectangle<float> area)
{
    // The radius is half the width, so the top is a half circle that meets both straight sides.
    const auto radius = area.getWidth() * 0.5f;
    juce::Path p;
    p.startNewSubPath (area.getX(), area.getBottom());
    p.lineTo (area.getX(), area.getY() + radius);
    // JUCE measures arc angles clockwise from 12 o'clock, so going from -pi/2 to pi/2 traces the
    // top half from the left side to the right.
    p.addCentredArc (area.getCentreX(), area.getY() + radius, radius, radius, 0.0f,
                     -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi);
    p.lineTo (area.getRight(), area.getBottom());
    p.closeSubPath();
    return p;
}

void drawSoftShadow (juce::Graphics& g, const juce::Path& shape, juce::Point<float> offset,
                     float spread, float alpha, int passes)
{
    const auto bounds = shape.getBounds();

    // An empty shape would divide by zero width or height in the scaling below, so nothing is
    // drawn.
    if (bounds.isEmpty())
        return;

    // Passes run from the widest to the narrowest, each at alpha / passes, so the darkness builds
    // towards the core and fades at the edge. For example, spread 8 over 4 passes grows the shape
    // by 8, 6, 4 and 2.
    for (int i = passes; i >= 1; --i)
    {
        const auto grow = spread * (float) i / (float) passes;
        const auto sx = (bounds.getWidth() + 2.0f * grow) / bounds.getWidth();
        const auto sy = (bounds.getHeight() + 2.0f * grow) / bounds.getHeight();
        // Scales about the shape's centre so it grows by grow on every side, then shifts it by
        // offset.
        const auto transform = juce::AffineTransform::scale (sx, sy, bounds.getCentreX(), bounds.getCentreY())
                                   .translated (offset.x, offset.y);
        g.setColour (juce::Colours::black.withAlpha (alpha / (float) passes));
        g.fillPath (shape, transform);
    }
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle, ScrewFinish finish)
{
    const auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    const bool brass = finish == ScrewFinish::brass;

    // Countersink and shadow in the front.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    // Two offset dark rings, one larger than the other, give the countersink and its shadow below
    // and to the right.
    g.fillEllipse (head.expanded (radius * 0.16f).translated (radius * 0.08f, radius * 0.14f));
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillEllipse (head.expanded (radius * 0.3f).translated (radius * 0.2f, radius * 0.3f));

    // Domed head.
    if (brass)
    {
        g.setGradientFill (brassGradient (head));
    }
    else
    {
        juce::ColourGradient steel (juce::Colour (0xffeef0f2), head.getX(), head.getY(),
                                    juce::Colour (0xff3c4046), head.getRight(), head.getBottom(), false);
        steel.addColour (0.45, juce::Colour (0xffa9aeb5));
        g.setGradientFill (steel);
    }
    g.fillEllipse (head);

    // The radial highlight starts up and left of the centre and fades out towards the lower right,
    // which gives the domed look.
    juce::ColourGradient dome (juce::Colours::white.withAlpha (0.5f), centre.x - radius * 0.35f, centre.y - radius * 0.4f,
                               juce::Colours::white.withAlpha (0.0f), centre.x + radius * 0.2f, centre.y + radius * 0.3f, true);
    g.setGradientFill (dome);
    g.fillEllipse (head.reduced (radius * 0.12f));

    g.setColour ((brass ? juce::Colour (0xff3a2508) : juce::Colour (0xff202226)).withAlpha (0.85f));
    // The stroke is at least 0.6 pixels wide, so even tiny screws get a rim.
    g.drawEllipse (head.reduced (0.35f), juce::jmax (0.6f, radius * 0.09f));

    // Slot: a dark cut with a lit lower edge.
    const auto half = radius * 0.86f;
    // The slot runs 0.86 of the radius each way from the centre along slotAngle, and is never less
    // than 1 pixel wide.
    const auto width = juce::jmax (1.0f, radius * 0.24f);
    const auto dir = juce::Point<float> (std::cos (slotAngle), std::sin (slotAngle));
    const auto a = centre - dir * half, b = centre + dir * half;
    g.setColour (juce::Colours::white.withAlpha (brass ? 0.35f : 0.3f));
    // The light line is drawn first and shifted down by almost half the slot width. The dark cut
    // drawn over it then leaves only its lower edge showing.
    g.drawLine ({ a.translated (0.3f, width * 0.45f), b.translated (0.3f, width * 0.45f) }, width * 0.7f);
    g.setColour (brass ? juce::Colour (0xff24170a) : juce::Colour (0xff15171a));
    g.drawLine ({ a, b }, width);
}

} // namespace artgen
