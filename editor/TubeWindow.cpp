#include "editor/TubeWindow.h"

#include "editor/PanelImages.h"

namespace
{
    const juce::Colour tubeGlowColour { 0xffff8a2a };
}

TubeWindow::TubeWindow()
    : tubeOffImage (loadPanelImage ("tube_off.png")),
      tubeOnImage (loadPanelImage ("tube_on.png"))
{
    setInterceptsMouseClicks (false, false);
    requestedPicture = picture(); // what the first paint shows
}

TubeWindow::~TubeWindow() = default;

GlowWindowPicture TubeWindow::picture() const
{
    const float product = tubeGlow * tubeFlicker;
    const float level = product < 0.0f ? 0.0f : juce::jmin (product, 1.0f);
    GlowWindowPicture p;
    p.glowDrawn = level > 0.01f;
    if (p.glowDrawn)
        p.stops = { tubeGlowColour.withAlpha (0.8f * level), tubeGlowColour.withAlpha (0.4f * level),
                    tubeGlowColour.withAlpha (0.12f * level) };
    // As Graphics::setOpacity takes it.
    p.litOpacity = juce::Colours::black.withAlpha (juce::jlimit (0.0f, 1.0f, 1.35f * level)).getAlpha();
    return p;
}

juce::Rectangle<float> TubeWindow::innerArea() const
{
    return glowWindowPictureArea (*this, margin);
}

juce::Point<float> TubeWindow::glowCentre() const
{
    const auto inner = innerArea();
    return { inner.getX() + 0.5f * inner.getWidth(), inner.getY() + 0.42f * inner.getHeight() };
}

float TubeWindow::glowRadius() const
{
    return 0.6f * (float) getWidth();
}

juce::Rectangle<float> TubeWindow::glowReach() const
{
    const auto radius = glowRadius();
    return juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (glowCentre());
}

void TubeWindow::repaintIfChanged()
{
    // Idle, the flicker moves the level by at most 3 %: a handful of pictures,
    // most often differing in the lit tube's opacity alone.
    const auto next = picture();
    repaintGlowWindowChanges (*this, requestedPicture, next, glowReach(), innerArea());
    requestedPicture = next;
}

void TubeWindow::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto inner = innerArea();
    const float product = tubeGlow * tubeFlicker;
    const float level = product < 0.0f ? 0.0f : juce::jmin (product, 1.0f);
    const auto shown = picture();

    if (shown.glowDrawn)
    {
        const auto centre = glowCentre();
        juce::ColourGradient glow (shown.stops[0], centre,
                                   tubeGlowColour.withAlpha (0.0f), centre.translated (glowRadius(), 0.0f), true);
        glow.addColour (0.55, shown.stops[1]);
        glow.addColour (0.8, shown.stops[2]);

        // The ellipse reaches beyond the gradient's circle, where the gradient
        // is transparent: the fill is kept to the circle's bounds.
        juce::Graphics::ScopedSaveState keepClip (g);
        g.reduceClipRegion (glowReach().expanded (2.0f).getSmallestIntegerContainer());
        g.setGradientFill (glow);
        g.fillEllipse (-0.1f * width, 0.0f, juce::jmax (1.2f * width, 0.0f), juce::jmax (height, 0.0f));
    }

    if (tubeOffImage.isValid())
        g.drawImage (tubeOffImage, inner, juce::RectanglePlacement::stretchToFit);

    g.setOpacity (juce::jlimit (0.0f, 1.0f, 1.35f * level));

    if (tubeOnImage.isValid())
        g.drawImage (tubeOnImage, inner, juce::RectanglePlacement::stretchToFit);

    g.setOpacity (1.0f);
}
