#pragma once

#include <juce_graphics/juce_graphics.h>

// The panel's serif face at a height (in the caller's units), a style
// (juce::Font::plain or juce::Font::bold) and an extra kerning factor.
// Georgia where the system has it; elsewhere the embedded Gelasio, which has
// Georgia's metrics, so the panel reads the same on every machine.
juce::Font makePanelFont (float height, int styleFlags, float extraKerning);

// The family that makePanelFont sets text in: "Georgia", "Gelasio", or, in a
// build without the embedded font, "Georgia" left to the framework's fallback.
juce::String panelFontFamily();

// Text in the context's current font, engraved into the panel: a black copy at
// alpha 0x80 one unit right and two down, then the text in its colour.
void drawEngravedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                       juce::Justification justification, juce::Colour colour);
