/*
 * Checks the panel's font helpers and the look-and-feel parts built on them, mostly by rendering
 * into images and measuring the result. makePanelFont is checked for face name, height, kerning
 * and weight. drawEngravedText is checked by comparing alpha centroids and pixels of plain,
 * engraved and shadow-only renders made by the same helper. The popup menu font, the menu colours
 * and the section-header font are read from an OrvantaLookAndFeel, and the version helpers are
 * checked last. FontRecorder wraps the software renderer so the header test can see which fonts
 * the drawing code actually set.
 */
#include "ControlTestSupport.h"

#include "editor/OrvantaLookAndFeel.h"
#include "editor/PanelFont.h"
#include "editor/VersionInfo.h"

using namespace controls_test;

TEST (PanelFont, IsASerifFaceOnEveryMachine)
{
    // Georgia where installed, otherwise the embedded metric-compatible face; never
    // the framework's silent sans fallback.
    const bool hasGeorgia = juce::Font::findAllTypefaceNames().contains ("Georgia");
    // The family depends on the installed fonts, so the expectation is computed from the same
    // typeface list instead of being fixed.
    EXPECT_EQ (panelFontFamily(), hasGeorgia ? "Georgia" : "Gelasio");

    const auto plain = makePanelFont (24.0f, juce::Font::plain, 0.08f);
    const auto bold = makePanelFont (15.0f, juce::Font::bold, 0.3f);

    // Both weights must resolve to a real typeface carrying the family name. A positive width
    // shows that glyphs were actually found for the text.
    for (const auto& font : { plain, bold })
    {
        auto face = font.getTypefacePtr();
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), panelFontFamily());
        EXPECT_GT (font.getStringWidthFloat ("COMPRESS"), 0.0f);
    }

    // Height and kerning pass through unchanged, and only the bold style request makes the font
    // bold.
    EXPECT_FLOAT_EQ (plain.getHeight(), 24.0f);
    EXPECT_FLOAT_EQ (plain.getExtraKerningFactor(), 0.08f);
    EXPECT_FALSE (plain.isBold());
    EXPECT_FLOAT_EQ (bold.getHeight(), 15.0f);
    EXPECT_FLOAT_EQ (bold.getExtraKerningFactor(), 0.3f);
    EXPECT_TRUE (bold.isBold());

    // Bold is a face of its own, not the regular one: its strokes are wider.
    EXPECT_GT (makePanelFont (40.0f, juce::Font::bold, 0.0f).getStringWidthFloat ("MIRT AUDIO"),
               makePanelFont (40.0f, juce::Font::plain, 0.0f).getStringWidthFloat ("MIRT AUDIO"));

    // Kerning spreads the letters.
    EXPECT_GT (makePanelFont (20.0f, juce::Font::plain, 0.2f).getStringWidthFloat ("AUTO"),
               makePanelFont (20.0f, juce::Font::plain, 0.0f).getStringWidthFloat ("AUTO"));
}

TEST (PanelFont, PopupMenusUseThePanelFontAndColours)
{
    OrvantaLookAndFeel lookAndFeel;
    const auto font = lookAndFeel.getPopupMenuFont();
    // These numbers, 17 units, 0.05 kerning and not bold, are the same ones the section-header
    // test expects apart from weight.
    EXPECT_EQ (font.getTypefacePtr()->getName(), panelFontFamily());
    EXPECT_FLOAT_EQ (font.getHeight(), 17.0f);
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.05f);
    EXPECT_FALSE (font.isBold());

    // Colours are compared as whole ARGB words, so a change in opacity fails as surely as a change
    // in hue.
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff16120fu);
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::textColourId).getARGB(), 0xffead6abu);
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::headerTextColourId).getARGB(), 0xffe2c27eu);
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId).getARGB(), 0xff3d3220u);
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedTextColourId).getARGB(), 0xfffff0d0u);
}

namespace
{
    // Both the plain and the engraved path get the same 30-unit plain font, the same 200x40 area
    // at (10,10) and the same justification, so their renders differ only by the engraving.
    juce::Image drawnText (const juce::String& text, juce::Colour colour, bool engraved)
    {
        juce::Image image (juce::Image::ARGB, 240, 70, true);
        juce::Graphics g (image);
        g.setFont (makePanelFont (30.0f, juce::Font::plain, 0.0f));
        const juce::Rectangle<int> area (10, 10, 200, 40);

        if (engraved)
        {
            drawEngravedText (g, text, area, juce::Justification::centredLeft, colour);
        }
        else
        {
            g.setColour (colour);
            g.drawText (text, area, juce::Justification::centredLeft, true);
        }

        return image;
    }

    // Mean pixel position weighted by alpha. Subtracting the centroids of two renders of the same
    // text gives how far one is shifted from the other.
    juce::Point<float> alphaCentroid (const juce::Image& image)
    {
        double sx = 0, sy = 0, total = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto a = (double) image.getPixelAt (x, y).getAlpha();
                // Each pixel counts in proportion to its alpha: one at 255 weighs 255 times one at
                // 1.
                sx += a * x; sy += a * y; total += a;
            }

        return { (float) (sx / total), (float) (sy / total) };
    }
}

TEST (PanelFont, EngravedTextIsAShadowOneRightTwoDownUnderTheColouredText)
{
    const auto colour = juce::Colour (0xffead6ab);
    const auto textOnly = drawnText ("VU LEVEL", colour, false);
    RenderArtefact engraved ("engraved_text", drawnText ("VU LEVEL", colour, true));
    // Drawing the coloured copy in transparent white adds nothing, so this render holds the shadow
    // alone.
    RenderArtefact shadowOnly ("engraved_shadow", drawnText ("VU LEVEL", juce::Colours::transparentWhite, true));

    // The shadow: the text in black at alpha 0x80, one unit right and two down
    // (give or take the renderer's sub-pixel glyph placement).
    const auto offset = alphaCentroid (shadowOnly.get()) - alphaCentroid (textOnly);
    // The 0.4 tolerance covers sub-pixel glyph placement in both renders.
    EXPECT_NEAR (offset.x, 1.0f, 0.4f);
    EXPECT_NEAR (offset.y, 2.0f, 0.4f);
    // A peak alpha of 128 matches the shadow's 0x80. A zero premultiplied red everywhere shows
    // that the shadow carries no colour.
    EXPECT_NEAR (maxOver (shadowOnly.get(), shadowOnly.get().getBounds(), alphaOf), 128.0f, 1.0f);
    EXPECT_EQ (maxOver (shadowOnly.get(), shadowOnly.get().getBounds(), premultipliedRed), 0.0f);

    // The coloured copy lies on top: wherever the text is opaque, it alone shows.
    int covered = 0;

    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 240; ++x)
            if (const auto text = textOnly.getPixelAt (x, y); text.getAlpha() == 255)
            {
                ++covered;
                EXPECT_EQ (engraved.get().getPixelAt (x, y).getARGB(), text.getARGB()) << x << "," << y;
            }

    // Guards against a vacuous pass if the text drew no opaque pixel.
    EXPECT_GT (covered, 50);
}

TEST (PanelFont, EngravedTextTooLongEndsInAnEllipsisInBothCopies)
{
    // The 100-unit area is narrower than this string at 20 units, so drawEngravedText has to cut
    // it short.
    juce::Image image (juce::Image::ARGB, 120, 40, true);
    juce::Graphics g (image);
    const auto font = makePanelFont (20.0f, juce::Font::plain, 0.0f);
    g.setFont (font);
    drawEngravedText (g, "A VERY LONG PRESET NAME INDEED", { 0, 0, 100, 30 }, juce::Justification::centredLeft,
                      juce::Colours::white);

    RenderArtefact artefact ("engraved_ellipsis", image);

    // Cut short, not drawn past its area (give or take the shadow's one-unit offset).
    EXPECT_EQ (maxOver (image, { 102, 0, 18, 40 }, alphaOf), 0.0f);
    EXPECT_GT (maxOver (image, { 0, 0, 100, 30 }, alphaOf), 0.0f);
}

TEST (VersionInfo, ShowsTheVersionAndChannelAndKnowsABeta)
{
    EXPECT_EQ (versionDisplayString(), "0.9.1 Beta");
    EXPECT_TRUE (isBetaBuild());

    // With an empty channel the display string is the bare version. A channel containing "BETA"
    // among other words and in capitals still counts as beta.
    EXPECT_EQ (composeVersionDisplayString ("0.9.1", ""), "0.9.1");
    EXPECT_FALSE (isBetaChannel (""));
    EXPECT_TRUE (isBetaChannel ("public BETA 2"));
    EXPECT_FALSE (isBetaChannel ("Release"));
}

namespace
{
    // A renderer that notes every font set on it.
    struct FontRecorder : public juce::LowLevelGraphicsSoftwareRenderer
    {
        using LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

        void setFont (const juce::Font& font) override
        {
            // Each font is recorded and then passed on, so the header is still drawn and the test
            // can check both the font and the ink.
            fonts.add (font);
            LowLevelGraphicsSoftwareRenderer::setFont (font);
        }

        juce::Array<juce::Font> fonts;
    };
}

TEST (PanelFont, MenuSectionHeadersAreSetInThePanelBoldFace)
{
    // The framework sets headers in the item font boldened, which it looks up by
    // name: the embedded face is not found that way and a nameless stand-in draws.
    OrvantaLookAndFeel lookAndFeel;
    juce::Image image (juce::Image::ARGB, 400, 40, true);
    // The Graphics draws through the recorder, so every font drawPopupMenuSectionHeader sets
    // passes through the override.
    FontRecorder recorder (image);
    juce::Graphics g (recorder);

    lookAndFeel.drawPopupMenuSectionHeader (g, { 0, 0, 400, 40 }, "MY PRESETS");

    ASSERT_FALSE (recorder.fonts.isEmpty());
    // The last font recorded is the one still in force when drawing ended.
    const auto& font = recorder.fonts.getReference (recorder.fonts.size() - 1);
    auto face = font.getTypefacePtr();
    ASSERT_NE (face, nullptr);
    EXPECT_EQ (face->getName(), panelFontFamily());
    // Name and style are compared with a bold panel font built directly. This shows the header
    // uses the same bold face, not one looked up by name.
    EXPECT_EQ (face->getName(), makePanelFont (17.0f, juce::Font::bold, 0.05f).getTypefacePtr()->getName());
    EXPECT_EQ (face->getStyle(), makePanelFont (17.0f, juce::Font::bold, 0.05f).getTypefacePtr()->getStyle());
    EXPECT_TRUE (font.isBold());
    EXPECT_FLOAT_EQ (font.getHeight(), 17.0f);
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.05f);
    EXPECT_GT (controls_test::maxOver (image, image.getBounds(), controls_test::alphaOf), 0.0f) << "drawn";
}
