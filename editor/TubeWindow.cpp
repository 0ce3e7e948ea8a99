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
}

TubeWindow::~TubeWindow() = default;

void TubeWindow::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const juce::Rectangle<float> inner (margin, margin,
                                        juce::jmax (width - 2.0f * margin, 0.0f),
                                        juce::jmax (height - 2.0f * margin, 0.0f));

    const float product = tubeGlow * tubeFlicker;
    const float level = product < 0.0f ? 0.0f : juce::jmin (product, 1.0f);

    if (level > 0.01f)
    {
        const juce::Point<float> centre { inner.getX() + 0.5f * inner.getWidth(),
                                          inner.getY() + 0.42f * inner.getHeight() };

        juce::ColourGradient glow (tubeGlowColour.withAlpha (0.8f * level), centre,
                                   tubeGlowColour.withAlpha (0.0f), centre.translated (0.6f * width, 0.0f), true);
        glow.addColour (0.55, tubeGlowColour.withAlpha (0.4f * level));
        glow.addColour (0.8, tubeGlowColour.withAlpha (0.12f * level));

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
