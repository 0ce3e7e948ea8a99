/*
 * Draws a button as a rounded dark plate with a shadow, a gold rim and centred text in the panel
 * font. Only the highlight state changes how it looks.
 */
#include "editor/PlateButton.h"

#include "editor/PanelFont.h"

PlateButton::PlateButton (const juce::String& buttonText)
    : juce::Button (buttonText)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void PlateButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    const auto width = getWidth();
    const auto height = getHeight();
    // Three units are kept back for the shadow's offset and the rim: a 100 x 40 button gets a 97 x
    // 37 plate.
    const auto w = (float) juce::jmax (width - 3, 0);
    const auto h = (float) juce::jmax (height - 3, 0);
    constexpr float corner = 6.0f;

    g.setColour (juce::Colour (0x80000000));
    g.fillRoundedRectangle (2.5f, 3.5f, w, h, corner);

    g.setColour (juce::Colour (0xf2120d0a));
    g.fillRoundedRectangle (1.5f, 1.5f, w, h, corner);

    // The rim is at alpha 0xb2 normally and opaque under the mouse. The down state draws the same
    // as up.
    g.setColour (juce::Colour (0xffc9a666).withAlpha ((juce::uint8) (shouldDrawButtonAsHighlighted ? 0xff : 0xb2)));
    g.drawRoundedRectangle (2.0f, 2.0f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), corner, 1.4f);

    g.setFont (makePanelFont (19.0f, juce::Font::plain, 0.12f));
    g.setColour (juce::Colour (0xffead6ab));
    // Text is kept 10 in from each side, on one line, and may be squeezed to 0.8 of its width
    // before it is cut short.
    g.drawFittedText (getButtonText(),
                      juce::Rectangle<int> (10, 0, juce::jmax (width - 20, 0), juce::jmax (height, 0)),
                      juce::Justification::centred, 1, 0.8f);
}
