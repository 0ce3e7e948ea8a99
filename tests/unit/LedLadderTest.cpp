#include "ControlTestSupport.h"

#include "editor/LedLadder.h"

using namespace controls_test;

namespace
{
    // Which LEDs show lit, judged from the lens just below each LED's centre
    // (clear of the specular highlight): a lit lens is bright in its own colour,
    // a dark one stays below a third of it.
    std::vector<bool> litLeds (const juce::Image& image, const LedLadder& ladder)
    {
        const float pitch = (float) ladder.getHeight() / 12.0f;
        std::vector<bool> lit;

        for (int i = 0; i < LedLadder::numLeds; ++i)
        {
            const float cy = (float) ladder.getHeight() - ((float) i + 0.5f) * pitch;
            const auto pixel = image.getPixelAt (ladder.getWidth() / 2, juce::roundToInt (cy + 2.0f));
            const auto brightest = (float) juce::jmax (pixel.getRed(), pixel.getGreen(), pixel.getBlue());
            lit.push_back (pixel.getAlpha() == 255 && brightest > 150.0f);

            if (! lit.back())
            {
                EXPECT_LT (brightest, 90.0f) << "LED " << i << " is neither lit nor dark";
            }
        }

        return lit;
    }

    std::vector<bool> firstLit (int count, bool topByClip = false)
    {
        std::vector<bool> lit (12, false);

        for (int i = 0; i < count; ++i)
            lit[(size_t) i] = true;

        if (topByClip)
            lit[11] = true;

        return lit;
    }
}

TEST (LedLadder, LightsByThresholdAndClipHold)
{
    const struct { float levelDb; int clipHold; std::vector<bool> lit; const char* name; } cases[] = {
        { -80.0f, 0, firstLit (0), "ladder_minus80" },
        { -40.0f, 0, firstLit (1), "ladder_minus40" },      // thresholds are inclusive
        { -6.0f, 0, firstLit (7), "ladder_minus6" },
        { -0.5f, 0, firstLit (11), "ladder_minus0_5" },
        { -0.1f, 0, firstLit (12), "ladder_clip_level" },
        { -0.2f, 0, firstLit (11), "ladder_minus0_2" },      // top stays dark without a hold
        { -80.0f, 1, firstLit (0, true), "ladder_clip_hold" }, // the hold alone lights the top
        { -6.0f, 30, firstLit (7, true), "ladder_minus6_clip" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LedLadder ladder;
        ladder.setBounds (0, 0, 41, 262);
        ladder.levelDb = c.levelDb;
        ladder.clipHold = c.clipHold;

        RenderArtefact image (c.name, render (ladder));
        EXPECT_EQ (litLeds (image.get(), ladder), c.lit);
    }
}

TEST (LedLadder, ColoursAndHalo)
{
    LedLadder ladder;
    ladder.setBounds (0, 0, 41, 262);
    ladder.levelDb = 0.0f;
    RenderArtefact image ("ladder_all_lit", render (ladder));

    const float pitch = 262.0f / 12.0f;
    const float d = juce::jmin (0.78f * pitch, 0.62f * 41.0f);
    EXPECT_NEAR (pitch, 21.83f, 0.01f);
    EXPECT_NEAR (d, 17.03f, 0.01f);

    auto lensAt = [&] (int i) { return image.get().getPixelAt (20, juce::roundToInt (262.0f - ((float) i + 0.5f) * pitch + 2.0f)); };

    // Green at the bottom, amber in the middle, red at the top.
    const auto green = lensAt (0), amber = lensAt (8), red = lensAt (11);
    EXPECT_GT (green.getGreen(), 200);  EXPECT_LT (green.getRed(), 200);
    EXPECT_GT (amber.getRed(), 200);    EXPECT_GT (amber.getGreen(), 120); EXPECT_LT (amber.getBlue(), 120);
    EXPECT_GT (red.getRed(), 200);      EXPECT_LT (red.getGreen(), 120);

    // A lit LED glows beyond its rim; the ladder takes no clicks.
    const float cy = 262.0f - 0.5f * pitch;
    const auto halo = image.get().getPixelAt (20 + juce::roundToInt (0.5f * d + 3.0f), juce::roundToInt (cy));
    EXPECT_GT (halo.getAlpha(), 20);
    EXPECT_GT (halo.getGreen(), halo.getBlue());

    bool takesClicks = true, childrenTakeClicks = true;
    ladder.getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
    EXPECT_FALSE (takesClicks);
    EXPECT_FALSE (childrenTakeClicks);
}

TEST (LedLadder, LensSizeIsLimitedByHeightOrWidth)
{
    // The opaque lens across the bottom LED's centre row: 0.78 x pitch (17.03) at
    // the panel's 41 x 262, 0.62 x width (6.2) in a ladder only 10 wide.
    const struct { int width; float diameter; } cases[] = { { 41, 17.03f }, { 10, 6.2f } };

    for (const auto& c : cases)
    {
        LedLadder ladder;
        ladder.setBounds (0, 0, c.width, 262);
        RenderArtefact image ("ladder_width_" + juce::String (c.width), render (ladder));

        const int row = juce::roundToInt (262.0f - 0.5f * 262.0f / 12.0f);
        int opaque = 0;

        for (int x = 0; x < c.width; ++x)
            opaque += image.get().getPixelAt (x, row).getAlpha() == 255 ? 1 : 0;

        // Give or take the anti-aliased pixel at each edge.
        EXPECT_GE ((float) opaque, c.diameter - 3.0f) << c.width;
        EXPECT_LE ((float) opaque, c.diameter + 1.0f) << c.width;
    }
}
