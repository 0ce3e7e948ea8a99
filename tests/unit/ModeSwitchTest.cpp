/*
 * Exercises ModeSwitch, the lever control bound to the processor's "limit" parameter. It covers
 * which release positions select or flip the mode, that releases outside the bounds do nothing,
 * that the display follows the parameter only on refresh, and how the lever and the two words are
 * drawn. SwitchFixture builds a 350 by 32 switch over a real processor. The drawing checks replace
 * the lever pictures through PictureOverride, render the component and read single pixels or the
 * maximum over areas.
 */
#include "ControlTestSupport.h"

#include "editor/ModeSwitch.h"
#include "engine/OrvantaAudioProcessor.h"

using namespace controls_test;

namespace
{
    struct SwitchFixture : public ::testing::Test
    {
        OrvantaAudioProcessor processor;
        // Members initialise in declaration order, so the processor exists before its parameter is
        // looked up and before the switch is bound to it.
        juce::RangedAudioParameter* limit = processor.apvts.getParameter ("limit");
        ModeSwitch modeSwitch { limit };

        SwitchFixture() { modeSwitch.setBounds (0, 0, 350, 32); }

        // x is in pixels; y defaults to the vertical middle of the 32-pixel height.
        void releaseAt (float x, float y = 16.0f) { modeSwitch.mouseUp (mouseEventAt (modeSwitch, x, y)); }
        // The normalised value must exceed 0.5, which matches an exact half showing COMPRESS.
        bool limitOn() const { return limit->getValue() > 0.5f; }
    };

    // A lever picture with a coloured knob on the end of its handle: at the top for
    // the up lever, at the bottom for the down lever.
    juce::Image leverPicture (bool pointsUp, juce::Colour tipColour)
    {
        juce::Image image (juce::Image::ARGB, 190, 190, true);
        // Paints a 30 by 60 block at x 80, from y 10 for the up lever or y 120 for the down lever,
        // in an otherwise transparent 190 by 190 image.
        image.clear ({ 80, pointsUp ? 10 : 120, 30, 60 }, tipColour);
        return image;
    }
}

TEST_F (SwitchFixture, ClickZonesSelectOrFlip)
{
    // p is a fraction of the 350-pixel width: 0.9 releases at x 315, 0.5 at x 175.
    const struct { float p; bool startsLimit; bool endsLimit; } cases[] = {
        { 0.9f, false, true },  { 0.9f, true, true },     // right: LIMIT
        { 0.1f, true, false },  { 0.1f, false, false },   // left: COMPRESS
        { 0.5f, false, true },  { 0.5f, true, false },    // middle: flips
        { 0.62f, false, true }, { 0.38f, true, false },   // the zone tests are strict
    };

    for (const auto& c : cases)
    {
        // The display only follows the parameter on refresh, so it is refreshed before the
        // starting state is asserted.
        limit->setValueNotifyingHost (c.startsLimit ? 1.0f : 0.0f);
        modeSwitch.refresh();
        ASSERT_EQ (modeSwitch.showsLimit(), c.startsLimit);

        // Created after the setup, so it records only the release's gesture. The three events,
        // opening with begin and closing with end, are expected even when the mode already
        // matched.
        ParameterRecorder recorder (*limit);
        releaseAt (c.p * 350.0f);

        EXPECT_EQ (limitOn(), c.endsLimit) << c.p;
        EXPECT_EQ (modeSwitch.showsLimit(), c.endsLimit) << c.p;
        ASSERT_EQ (recorder.events.size(), 3u);
        EXPECT_EQ (recorder.events.front(), "begin");
        EXPECT_EQ (recorder.events.back(), "end");
    }
}

TEST_F (SwitchFixture, AReleaseOutsideDoesNothing)
{
    ParameterRecorder recorder (*limit);

    // x 350 and y 32 lie just past the edges, so the bounds count as half-open.
    for (auto [x, y] : { std::pair { -1.0f, 16.0f }, { 350.0f, 16.0f }, { 300.0f, -1.0f }, { 300.0f, 32.0f } })
        releaseAt (x, y);

    EXPECT_TRUE (recorder.events.empty());
    EXPECT_FALSE (limitOn());
}

TEST_F (SwitchFixture, RefreshFollowsTheParameterAndRepaintsOnlyOnAChange)
{
    RepaintCounter repaints (modeSwitch);

    modeSwitch.refresh();
    EXPECT_EQ (repaints.count, 0);          // COMPRESS already shown

    limit->setValueNotifyingHost (1.0f);    // automation from the host
    // Host automation alone does not change what is shown.
    EXPECT_FALSE (modeSwitch.showsLimit()); // shown only after the next refresh
    modeSwitch.refresh();
    EXPECT_TRUE (modeSwitch.showsLimit());
    EXPECT_EQ (repaints.count, 1);
    modeSwitch.refresh();
    EXPECT_EQ (repaints.count, 1);
}

TEST (ModeSwitch, AValueOfExactlyOneHalfShowsCompress)
{
    // A 0 to 1 range with a default of 0.5 puts the normalised value at exactly one half.
    juce::AudioParameterFloat halfway ({ "halfway", 1 }, "Halfway", 0.0f, 1.0f, 0.5f);
    ModeSwitch modeSwitch (&halfway);
    modeSwitch.refresh();
    EXPECT_FALSE (modeSwitch.showsLimit());
}

TEST (ModeSwitchDrawing, LeverPointsAtTheActiveWordWhichIsBright)
{
    // A red tip on the up picture and a blue tip on the down picture let a pixel's colour tell
    // which picture was drawn.
    PictureOverride up ("toggle_up.png", leverPicture (true, juce::Colour (0xffff0000)));
    PictureOverride down ("toggle_down.png", leverPicture (false, juce::Colour (0xff0000ff)));

    OrvantaAudioProcessor processor;
    auto* limit = processor.apvts.getParameter ("limit");
    ModeSwitch modeSwitch (limit);
    modeSwitch.setBounds (0, 0, 350, 32);

    auto brightness = [] (juce::Colour c) { return premultipliedRed (c); };
    // The two word areas leave the lever's column, x 142 to 208, out of the brightness checks.
    const juce::Rectangle<int> compressArea (0, 0, 142, 32), limitArea (208, 0, 142, 32);

    for (bool isLimit : { false, true })
    {
        limit->setValueNotifyingHost (isLimit ? 1.0f : 0.0f);
        modeSwitch.refresh();
        RenderArtefact image (isLimit ? "lever_limit" : "lever_compress", render (modeSwitch));
        SCOPED_TRACE (isLimit ? "LIMIT" : "COMPRESS");

        // Lever L = 54.4 centred at (175, 16), turned a quarter anticlockwise: the
        // up lever's tip lies left of the centre, the down lever's right, opaque.
        const auto leftTip = image.get().getPixelAt (160, 16);
        // Read 15 pixels either side of the lever centre at x 175.
        const auto rightTip = image.get().getPixelAt (190, 16);

        if (isLimit)
        {
            // The pixel must be the down picture's opaque blue, with nothing drawn on the opposite
            // side.
            EXPECT_EQ (rightTip.getARGB(), 0xff0000ffu);
            EXPECT_EQ (leftTip.getAlpha(), 0);
        }
        else
        {
            EXPECT_EQ (leftTip.getARGB(), 0xffff0000u);
            EXPECT_EQ (rightTip.getAlpha(), 0);
        }

        // The active word is opaque cream gold, the other at alpha 0.55.
        const float compress = maxOver (image.get(), compressArea, brightness);
        const float limitWord = maxOver (image.get(), limitArea, brightness);
        // The active word's red channel exceeds 225. The inactive one must stay between 100 and
        // 140, roughly what alpha 0.55 leaves of a bright word.
        EXPECT_GT (isLimit ? limitWord : compress, 225.0f);
        EXPECT_LT (isLimit ? compress : limitWord, 140.0f);
        EXPECT_GT (isLimit ? compress : limitWord, 100.0f);
    }
}

TEST (ModeSwitchDrawing, WordsSitEitherSideOfTheLever)
{
    // A transparent up picture leaves only the words to contribute alpha.
    PictureOverride up ("toggle_up.png", transparentPicture ("toggle_up.png"));
    OrvantaAudioProcessor processor;
    ModeSwitch modeSwitch (processor.apvts.getParameter ("limit"));
    modeSwitch.setBounds (0, 0, 350, 32);
    RenderArtefact image ("lever_words", render (modeSwitch));

    // COMPRESS ends at the right of its area, LIMIT starts at the left of its own;
    // nothing is drawn in the lever's column between them.
    EXPECT_GT (maxOver (image.get(), { 120, 0, 23, 32 }, alphaOf), 100.0f);
    // Empty first 20 pixels show COMPRESS sits against the right of its area, not the left.
    EXPECT_EQ (maxOver (image.get(), { 0, 0, 20, 32 }, alphaOf), 0.0f);
    EXPECT_GT (maxOver (image.get(), { 208, 0, 20, 32 }, alphaOf), 100.0f);
    EXPECT_EQ (maxOver (image.get(), { 330, 0, 20, 32 }, alphaOf), 0.0f);
    // The lever's column, x 146 to 204, stays empty.
    EXPECT_EQ (maxOver (image.get(), { 146, 0, 58, 32 }, alphaOf), 0.0f);
}

TEST (ModeSwitch, WithoutAParameterDrawsTheWordsAndIgnoresClicks)
{
    // With no parameter, refresh and a release in the LIMIT zone both leave the display on
    // COMPRESS.
    ModeSwitch modeSwitch (nullptr);
    modeSwitch.setBounds (0, 0, 350, 32);
    modeSwitch.refresh();
    modeSwitch.mouseUp (mouseEventAt (modeSwitch, 300.0f, 16.0f));
    EXPECT_FALSE (modeSwitch.showsLimit());

    RenderArtefact image ("lever_without_parameter", render (modeSwitch));
    EXPECT_GT (maxOver (image.get(), { 0, 0, 142, 32 }, alphaOf), 100.0f);
}
