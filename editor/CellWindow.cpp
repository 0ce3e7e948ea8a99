#include "editor/CellWindow.h"

#include "editor/PanelImages.h"
#include "editor/PanelPalette.h"

CellWindow::CellWindow()
    : cellOffImage (loadPanelImage ("cell_off.png")),
      cellGlowImage (loadPanelImage ("cell_glow.png"))
{
    setInterceptsMouseClicks (false, false);
    requestedPicture = picture(); // what the first paint shows
}

CellWindow::~CellWindow() = default;

GlowWindowPicture CellWindow::picture() const
{
    const float level = glowLevel < 0.0f ? 0.0f : juce::jmin (glowLevel, 1.0f);
    GlowWindowPicture p;
    p.glowDrawn = level > 0.01f;
    if (p.glowDrawn)
        p.stops = { cellGlowColour.withAlpha (0.45f * level), cellGlowColour.withAlpha (0.16f * level), {} };
    p.litOpacity = juce::Colours::black.withAlpha (level).getAlpha(); // as Graphics::setOpacity takes it
    return p;
}

juce::Rectangle<float> CellWindow::innerArea() const
{
    return glowWindowPictureArea (*this, margin);
}

juce::Point<float> CellWindow::glowCentre() const
{
    const auto inner = innerArea();
    return { inner.getX() + 0.42f * inner.getWidth(), inner.getY() + 0.45f * inner.getHeight() };
}

float CellWindow::glowRadius() const
{
    return 0.55f * (float) getWidth();
}

void CellWindow::repaintIfChanged()
{
    const auto next = picture();
    const auto radius = glowRadius();
    repaintGlowWindowChanges (*this, requestedPicture, next,
                              juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (glowCentre()),
                              innerArea());
    requestedPicture = next;
}

void CellWindow::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto inner = innerArea();
    const float level = glowLevel < 0.0f ? 0.0f : juce::jmin (glowLevel, 1.0f);
    const auto shown = picture();

    if (shown.glowDrawn)
    {
        const auto centre = glowCentre();
        juce::ColourGradient glow (shown.stops[0], centre,
                                   cellGlowColour.withAlpha (0.0f), centre.translated (glowRadius(), 0.0f), true);
        glow.addColour (0.5, shown.stops[1]);

        g.setGradientFill (glow);
        g.fillEllipse (0.0f, 0.0f, width, height);
    }

    if (cellOffImage.isValid())
        g.drawImage (cellOffImage, inner, juce::RectanglePlacement::stretchToFit);

    g.setOpacity (level);

    if (cellGlowImage.isValid())
        g.drawImage (cellGlowImage, inner, juce::RectanglePlacement::stretchToFit);

    g.setOpacity (1.0f);
}
