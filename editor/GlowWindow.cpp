/*
 * Draws a glow window's picture from its Look and its level, and picks the areas to repaint when
 * the level moves. picture() reduces the level to a GlowWindowPicture, and both repaintIfChanged
 * and paint work from it, so a repaint request and the paint that follows agree on what is shown.
 * The geometry helpers give the drawing and the repaint requests the same areas. With a backdrop
 * set, paint goes through the picture cache with a closure that paints backdrop and picture;
 * without one it draws the picture directly over whatever its parent painted beneath.
 */
#include "editor/GlowWindow.h"

#include "editor/PanelImages.h"

GlowWindow::GlowWindow (const Look& lookToUse)
    : look (lookToUse),
      unlitImage (loadPanelImage (look.unlitPictureName)),
      litImage (loadPanelImage (look.litPictureName))
{
    // Clicks pass through the window and its children to whatever lies beneath.
    setInterceptsMouseClicks (false, false);
}

GlowWindow::~GlowWindow() = default;

void GlowWindow::setBackdrop (std::function<void (juce::Graphics&)> paintBackdrop)
{
    backdrop = std::move (paintBackdrop);
    // Kept pictures hold the old backdrop in their pixels, so they are dropped.
    keptPictures.forget();
    // Opaque only when it paints its own backdrop; otherwise the parent must paint beneath it.
    setOpaque (backdrop != nullptr);
    repaint();
}

float GlowWindow::shownLevel() const
{
    const float level = getLevel();
    // Clamps to 0..1: a level of -0.2 shows as 0, and 1.3 as 1.
    return level < 0.0f ? 0.0f : juce::jmin (level, 1.0f);
}

GlowWindowPicture GlowWindow::picture() const
{
    const float level = shownLevel();
    GlowWindowPicture p;
    // Below 0.01 the stops keep their default colours, so every such level gives the same glow
    // part and no glow repaint.
    p.glowDrawn = level > 0.01f;
    if (p.glowDrawn)
        for (size_t i = 0; i < (size_t) look.numStops; ++i)
            p.stops[i] = look.glowColour.withAlpha (look.stops[i].alphaPerLevel * level);
    // As Graphics::setOpacity takes it.
    p.litOpacity = juce::Colour (0xff000000).withAlpha (juce::jlimit (0.0f, 1.0f, look.litOpacityPerLevel * level)).getAlpha();
    return p;
}

juce::Rectangle<float> GlowWindow::pictureArea() const
{
    // The window inset by the margin on every side: 100 wide with a margin of 12 gives x 12 and
    // width 76, and a window narrower than two margins gives width 0.
    return { look.margin, look.margin, juce::jmax ((float) getWidth() - 2.0f * look.margin, 0.0f),
             juce::jmax ((float) getHeight() - 2.0f * look.margin, 0.0f) };
}

juce::Point<float> GlowWindow::glowCentre() const
{
    const auto inner = pictureArea();
    // In that 76-wide area starting at 12, a glowCentre.x of 0.5 gives 12 + 38 = 50.
    return { inner.getX() + look.glowCentre.x * inner.getWidth(), inner.getY() + look.glowCentre.y * inner.getHeight() };
}

float GlowWindow::glowRadius() const
{
    // Relative to the whole window's width, not the picture area.
    return look.glowRadius * (float) getWidth();
}

// The bounds of the glow's gradient circle, beyond which the gradient is transparent.
juce::Rectangle<float> GlowWindow::glowReach() const
{
    const auto radius = glowRadius();
    return juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (glowCentre());
}

void GlowWindow::repaintIfChanged()
{
    // Idle, a level that moves by a few per cent gives a handful of pictures,
    // most often differing in the lit picture's opacity alone.
    const auto next = picture();

    // The same rectangle paintPicture clips the glow to, so a glow change repaints everything the
    // glow can touch.
    if (! requestedPicture.sameGlow (next))
        repaint (glowReach().expanded (2.0f).getSmallestIntegerContainer());

    // Only the stretched pictures use the opacity, so their area suffices, with the same 2-pixel
    // allowance.
    if (requestedPicture.litOpacity != next.litOpacity)
        repaint (pictureArea().expanded (2.0f).getSmallestIntegerContainer());

    // Stored even when nothing changed, as the next call compares against it.
    requestedPicture = next;
}

void GlowWindow::paintPicture (juce::Graphics& g, const GlowWindowPicture& shown) const
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto inner = pictureArea();

    if (shown.glowDrawn)
    {
        const auto centre = glowCentre();
        // Radial: the first stop's colour at the centre, fading to a transparent glow colour at
        // the radius.
        juce::ColourGradient glow (shown.stops[0], centre,
                                   look.glowColour.withAlpha (0.0f), centre.translated (glowRadius(), 0.0f), true);
        for (size_t i = 1; i < (size_t) look.numStops; ++i)
            glow.addColour (look.stops[i].position, shown.stops[i]);

        // The ellipse may reach beyond the gradient's circle, where the gradient
        // is transparent: the fill is kept to the circle's bounds.
        juce::Graphics::ScopedSaveState keepClip (g);
        g.reduceClipRegion (glowReach().expanded (2.0f).getSmallestIntegerContainer());
        g.setGradientFill (glow);
        const auto& e = look.glowEllipse;
        g.fillEllipse (e.getX() * width, e.getY() * height,
                       juce::jmax (e.getWidth() * width, 0.0f), juce::jmax (e.getHeight() * height, 0.0f));
    }

    if (unlitImage.isValid())
        g.drawImage (unlitImage, inner, juce::RectanglePlacement::stretchToFit);

    // The byte back to 0..1: 128 gives about 0.502; the unlit picture above was drawn at full
    // opacity.
    g.setOpacity ((float) shown.litOpacity / 255.0f);

    if (litImage.isValid())
        g.drawImage (litImage, inner, juce::RectanglePlacement::stretchToFit);

    // Reset so later drawing in the same context is not faded.
    g.setOpacity (1.0f);
}

void GlowWindow::paint (juce::Graphics& g)
{
    // Taken from the current level, which may have moved since the last repaintIfChanged.
    const auto shown = picture();

    if (backdrop == nullptr)
    {
        paintPicture (g, shown);
        return;
    }

    keptPictures.paint (g, *this, shown, [this, &shown] (juce::Graphics& target)
    {
        {
            juce::Graphics::ScopedSaveState inParent (target);
            // The backdrop paints in the parent's coordinates; the scoped state returns to the
            // window's for the picture.
            target.setOrigin (-getPosition());
            backdrop (target);
        }
        paintPicture (target, shown);
    });
}
