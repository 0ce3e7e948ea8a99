/*
 * Renders CellWindow and TubeWindow alone, with solid-colour pictures put in place of their image
 * files. It checks how the glow level blends the lit picture over the dark one and whether a
 * coloured glow is drawn in the margin. The centre pixel gives the blend, compared through
 * blendedRed; a point in the margin gives the glow, green-blue for the cell and warm for the tube.
 * Clear pictures expose the glow's own alpha at its centre, and windows too narrow for their
 * margin show only glow.
 */
#include "ControlTestSupport.h"

#include "editor/CellWindow.h"
#include "editor/TubeWindow.h"

using namespace controls_test;

namespace
{
    const juce::Colour darkPart { 0xff102040 };
    const juce::Colour litPart { 0xfff0f0f0 };

    // Windows at their panel sizes with plain dark and lit pictures.
    struct Cell
    {
        // The overrides are declared before the window, so they are constructed first and
        // destroyed after it.
        PictureOverride off { "cell_off.png", solidPicture ("cell_off.png", darkPart) };
        PictureOverride lit { "cell_glow.png", solidPicture ("cell_glow.png", litPart) };
        CellWindow window;
        // 314 × 355 leaves a 214 × 255 picture area inside the 50 px margin that the centre test
        // assumes.
        Cell() { window.setBounds (0, 0, 314, 355); }
    };

    struct Tube
    {
        PictureOverride off { "tube_off.png", solidPicture ("tube_off.png", darkPart) };
        PictureOverride on { "tube_on.png", solidPicture ("tube_on.png", litPart) };
        TubeWindow window;
        Tube() { window.setBounds (0, 0, 171, 320); }
    };

    // The pictures are blended: dark + opacity x (lit - dark), per channel.
    int blendedRed (float opacity)
    {
        // E.g. dark red 16 and lit red 240: opacity 0.5 gives 16 + 0.5 × 224 = 128.
        return juce::roundToInt ((float) darkPart.getRed() + opacity * (float) (litPart.getRed() - darkPart.getRed()));
    }
}

TEST (CellWindow, GlowAndLitPictureFollowTheLevel)
{
    // Level 2 is held to full opacity and -1 to none; 0.005 still blends by 0.005 yet must draw no
    // glow in the margin.
    const struct { float glow; bool glowDrawn; float opacity; const char* name; } cases[] = {
        { 0.0f, false, 0.0f, "cell_glow_0" },
        { 0.005f, false, 0.005f, "cell_glow_0_005" },
        { 0.5f, true, 0.5f, "cell_glow_0_5" },
        { 1.0f, true, 1.0f, "cell_glow_1" },
        { 2.0f, true, 1.0f, "cell_glow_2" },
        { -1.0f, false, 0.0f, "cell_glow_minus1" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Cell cell;
        cell.window.glowLevel = c.glow;
        RenderArtefact image (c.name, render (cell.window));

        // Inside the picture area: the dark cell with the lit one over it.
        const auto inside = image.get().getPixelAt (157, 177);
        // Opaque in every case, with red following the blend to within 2.
        EXPECT_EQ (inside.getAlpha(), 255);
        EXPECT_NEAR (inside.getRed(), blendedRed (c.opacity), 2);

        // In the margin, the green glow or nothing.
        const auto margin = image.get().getPixelAt (30, 177);
        if (c.glowDrawn)
        {
            EXPECT_GT (margin.getAlpha(), 5);
            EXPECT_GT (margin.getGreen(), margin.getRed());
            EXPECT_GT (margin.getBlue(), margin.getRed());
        }
        else
        {
            EXPECT_EQ (margin.getAlpha(), 0);
        }
    }
}

TEST (CellWindow, GlowStrengthAtItsCentre)
{
    // The pictures stay clear so the glow's centre can be read: alpha 0.45 x level.
    PictureOverride off ("cell_off.png", transparentPicture ("cell_off.png"));
    PictureOverride lit ("cell_glow.png", transparentPicture ("cell_glow.png"));
    CellWindow window;
    window.setBounds (0, 0, 314, 355);
    window.glowLevel = 2.0f;
    RenderArtefact image ("cell_glow_centre", render (window));

    // (50 + 0.42 × 214, 50 + 0.45 × 255) rounds to (140, 165); level 2 acts as 1, so alpha is 0.45
    // × 255 ≈ 115.
    const auto centre = image.get().getPixelAt (juce::roundToInt (50.0f + 0.42f * 214.0f), juce::roundToInt (50.0f + 0.45f * 255.0f));
    EXPECT_NEAR (centre.getAlpha(), 115, 2);
    EXPECT_NEAR (centre.getGreen(), 255, 3);
}

TEST (TubeWindow, GlowAndLitPictureFollowGlowTimesFlicker)
{
    // Opacity is not simply glow × flicker: 0.25 gives 0.3375 and 0.8 already reaches full;
    // flicker 0 or a negative glow draws nothing.
    const struct { float glow, flicker; bool glowDrawn; float opacity; const char* name; } cases[] = {
        { 0.25f, 1.0f, true, 0.3375f, "tube_idle" },
        { 0.8f, 1.0f, true, 1.0f, "tube_0_8" },
        { 1.0f, 0.9f, true, 1.0f, "tube_full" },
        { 0.5f, 0.0f, false, 0.0f, "tube_no_flicker" },
        { -0.5f, 1.0f, false, 0.0f, "tube_negative" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Tube tube;
        tube.window.tubeGlow = c.glow;
        tube.window.tubeFlicker = c.flicker;
        RenderArtefact image (c.name, render (tube.window));

        const auto inside = image.get().getPixelAt (85, 160);
        EXPECT_EQ (inside.getAlpha(), 255);
        EXPECT_NEAR (inside.getRed(), blendedRed (c.opacity), 2);

        const auto margin = image.get().getPixelAt (20, 160);
        if (c.glowDrawn)
        {
            EXPECT_GT (margin.getAlpha(), 5);
            // The tube's glow is warm: red over green over blue.
            EXPECT_GT (margin.getRed(), margin.getGreen());
            EXPECT_GT (margin.getGreen(), margin.getBlue());
        }
        else
        {
            EXPECT_EQ (margin.getAlpha(), 0);
        }
    }
}

TEST (TubeWindow, GlowStrengthAtItsCentre)
{
    PictureOverride off ("tube_off.png", transparentPicture ("tube_off.png"));
    PictureOverride on ("tube_on.png", transparentPicture ("tube_on.png"));
    TubeWindow window;
    window.setBounds (0, 0, 171, 320);
    window.tubeGlow = 0.8f;
    RenderArtefact image ("tube_glow_centre", render (window));

    // With the 40 px margin the point is (40 + 0.5 × 91, 40 + 0.42 × 240), which rounds to (86,
    // 141).
    const auto centre = image.get().getPixelAt (juce::roundToInt (40.0f + 0.5f * 91.0f), juce::roundToInt (40.0f + 0.42f * 240.0f));
    EXPECT_NEAR (centre.getAlpha(), 163, 2);
}

TEST (GlowWindows, TooSmallForTheirMarginShowNoPicture)
{
    Cell cell;
    // 100 px minus two 50 px margins leaves no picture width, as 80 px minus two 40 px margins
    // does for the tube.
    cell.window.setBounds (0, 0, 100, 200);
    cell.window.glowLevel = 1.0f;
    RenderArtefact cellImage ("cell_too_small", render (cell.window));

    Tube tube;
    tube.window.setBounds (0, 0, 80, 200);
    tube.window.tubeGlow = 1.0f;
    RenderArtefact tubeImage ("tube_too_small", render (tube.window));

    // Only the translucent glow: no opaque picture pixel anywhere.
    EXPECT_LT (maxOver (cellImage.get(), cellImage.get().getBounds(), alphaOf), 255.0f);
    EXPECT_GT (maxOver (cellImage.get(), cellImage.get().getBounds(), alphaOf), 0.0f);
    EXPECT_LT (maxOver (tubeImage.get(), tubeImage.get().getBounds(), alphaOf), 255.0f);
    EXPECT_GT (maxOver (tubeImage.get(), tubeImage.get().getBounds(), alphaOf), 0.0f);
}
