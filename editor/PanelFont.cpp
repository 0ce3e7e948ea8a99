#include "editor/PanelFont.h"

#include "editor/EmbeddedResources.h"

namespace
{
    constexpr const char* systemFaceName = "Georgia";

    // Resolved once per process: the framework keeps memory typefaces out of its
    // name lookup, so the embedded faces are held here and set on each font.
    struct PanelTypefaces
    {
        PanelTypefaces()
        {
            if (juce::Font::findAllTypefaceNames().contains (systemFaceName))
                return;

            regular = loadEmbedded ("Gelasio-Regular.ttf");
            bold    = loadEmbedded ("Gelasio-Bold.ttf");

            if (bold == nullptr)
                bold = regular;
        }

        static juce::Typeface::Ptr loadEmbedded (const char* fileName)
        {
            int size = 0;

            if (const char* data = findEmbeddedResource (fileName, size))
                return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);

            return nullptr;
        }

        juce::Typeface::Ptr regular, bold;
    };

    const PanelTypefaces& panelTypefaces()
    {
        static const PanelTypefaces typefaces;
        return typefaces;
    }
}

juce::Font makePanelFont (float height, int styleFlags, float extraKerning)
{
    // The one place that builds the panel font with the JUCE 7 API; with JUCE 8 this
    // becomes FontOptions (name or typeface, height, style) plus the kerning factor.
    const auto& faces = panelTypefaces();
    const bool wantsBold = (styleFlags & juce::Font::bold) != 0;

    if (auto face = wantsBold ? faces.bold : faces.regular)
        return juce::Font (face).withHeight (height).withExtraKerningFactor (extraKerning);

    return juce::Font (systemFaceName, height, styleFlags).withExtraKerningFactor (extraKerning);
}

juce::String panelFontFamily()
{
    if (auto face = panelTypefaces().regular)
        return face->getName();

    return systemFaceName;
}

void drawEngravedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                       juce::Justification justification, juce::Colour colour)
{
    g.setColour (juce::Colour (0x80000000));
    g.drawText (text, area.toFloat().translated (1.0f, 2.0f), justification, true);

    g.setColour (colour);
    g.drawText (text, area.toFloat(), justification, true);
}
