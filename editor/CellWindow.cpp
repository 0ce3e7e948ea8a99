#include "editor/CellWindow.h"

#include "editor/PanelImages.h"
#include "editor/PanelPalette.h"

CellWindow::CellWindow()
    : cellOffImage (loadPanelImage ("cell_off.png")),
      cellGlowImage (loadPanelImage ("cell_glow.png"))
{
    setInterceptsMouseClicks (false, false);
}

CellWindow::~CellWindow() = default;

void CellWindow::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const juce::Rectangle<float> inner (margin, margin,
                                        juce::jmax (width - 2.0f * margin, 0.0f),
                                        juce::jmax (height - 2.0f * margin, 0.0f));

    const float level = glowLevel < 0.0f ? 0.0f : juce::jmin (glowLevel, 1.0f);

    if (level > 0.01f)
    {
        const juce::Point<float> centre { inner.getX() + 0.42f * inner.getWidth(),
                                          inner.getY() + 0.45f * inner.getHeight() };

        juce::ColourGradient glow (cellGlowColour.withAlpha (0.45f * level), centre,
                                   cellGlowColour.withAlpha (0.0f), centre.translated (0.55f * width, 0.0f), true);
        glow.addColour (0.5, cellGlowColour.withAlpha (0.16f * level));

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
