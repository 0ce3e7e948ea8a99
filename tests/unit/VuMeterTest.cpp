/*
 * Tests the VU scale's mapping from dB to needle angle, and the VuMeter component: its smoothing
 * and limiting of the level, when it asks to repaint, how releases reach onClick and cycle the
 * meterMode parameter, and what it draws. The drawing tests swap the face and cover pictures
 * through PictureOverride. They render the meter at 550 x 275 and measure pixels. Positions are
 * written in face units around the pivot (885, 1730) and turned into pixels with
 * ClearMeter::scale.
 */
#include "ControlTestSupport.h"

#include "editor/MeterModeCycle.h"
#include "editor/VuMeter.h"
#include "editor/VuScale.h"
#include "engine/OrvantaAudioProcessor.h"

#include <cmath>

using namespace controls_test;

namespace
{
    // Pi over 180 in single precision.
    constexpr float degreesToRadians = 0.017453292f;

    void settleAt (VuMeter& meter, float db)
    {
        // One call moves the needle only part of the way, so 120 calls leave it close enough to
        // the target for the tests' tolerances.
        for (int i = 0; i < 120; ++i)
            meter.setValue (db);
    }

    // A VU meter at its panel size whose face and cover pictures are clear, so
    // that only what the meter itself draws is seen.
    struct ClearMeter
    {
        PictureOverride face { "vu.png", transparentPicture ("vu.png") };
        PictureOverride cover { "vu_cover.png", transparentPicture ("vu_cover.png") };
        VuMeter meter;

        ClearMeter() { meter.setBounds (0, 0, 550, 275); }

        // Multiplies face units into pixels. For example, the pivot (885, 1730) lands near (274.4,
        // 536.3), which is below the component's bottom edge.
        float scale() const { return 550.0f / 1774.0f; }
        juce::Point<float> toPixels (juce::Point<float> onFace) const { return onFace * scale(); }
    };

    // The needle's centre along one pixel row, weighted by coverage; the faint
    // shadow (alpha 0.16) is left out.
    float needleCentreOnRow (const juce::Image& image, int row, float aroundX)
    {
        float weighted = 0.0f, total = 0.0f;

        // Looks 12 pixels either side of the expected crossing. A needle further off than that
        // finds nothing here.
        for (int x = juce::roundToInt (aroundX) - 12; x <= juce::roundToInt (aroundX) + 12; ++x)
        {
            const auto c = image.getPixelAt (x, row);

            // The cut at alpha 60 keeps the solid needle and drops its shadow, because 0.16 of 255
            // is about 41.
            if (c.getAlpha() > 60)
            {
                weighted += (float) c.getAlpha() * (float) x;
                total += (float) c.getAlpha();
            }
        }

        // Adding 0.5 turns a pixel index into that pixel's centre, which matches expectedX. The
        // -1000 is far from any real x, so a missing needle fails the check.
        return total > 0.0f ? weighted / total + 0.5f : -1000.0f;
    }

    // Places a 90 x 56 face-unit box 38 units beyond the scale point's radius, along its angle
    // from the pivot. The box is then scaled to pixels and rounded outwards.
    juce::Rectangle<int> numeralBox (const ClearMeter& m, const VuScalePoint& point)
    {
        const float angle = point.angleDegrees * degreesToRadians;
        const float r = point.radius + 38.0f;
        // Angles count from straight up, so x grows with sin and y falls with cos.
        const juce::Point<float> centre { 885.0f + std::sin (angle) * r, 1730.0f - std::cos (angle) * r };
        return juce::Rectangle<float> (90.0f, 56.0f).withCentre (centre).transformedBy (
                   juce::AffineTransform::scale (m.scale())).getSmallestIntegerContainer();
    }

    bool isInk (juce::Colour c) { return c.getAlpha() > 150 && c.getRed() < 60; }
    // Red ink needs red above 150, while dark ink needs red below 60, so no pixel counts as both.
    bool isRedInk (juce::Colour c) { return c.getAlpha() > 150 && c.getRed() > 150 && c.getGreen() < 80; }

    int countPixels (const juce::Image& image, juce::Rectangle<int> area, bool (*test) (juce::Colour))
    {
        int count = 0;
        // Clipping keeps every getPixelAt inside the image when a box reaches past an edge.
        area = area.getIntersection (image.getBounds());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += test (image.getPixelAt (x, y)) ? 1 : 0;

        return count;
    }
}

TEST (VuScale, NeedleAngles)
{
    // The first six entries sit on the scale's own points, including -2 dB straight up at 0
    // degrees.
    const struct { float db; float degrees; } cases[] = {
        { -2.0f, 0.0f }, { 0.0f, 11.341f }, { -20.0f, -27.336f }, { 3.0f, 27.316f },
        { -10.0f, -23.034f }, { 1.0f, 16.915f },
        // Between points the angle follows linear amplitude, not dB.
        { -4.0f, -7.9412f }, { -15.0f, -25.7876f },
        // Beyond the ends it continues linearly in dB.
        { -22.0f, -28.1964f }, { 3.6f, 29.7814f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (vuNeedleAngleDegrees (c.db), c.degrees, 2e-4f) << c.db << " dB";
}

TEST (VuMeter, SmoothsTowardsTheLimitedLevel)
{
    VuMeter meter;
    // A new meter starts at 0 dB.
    EXPECT_EQ (meter.getValueDb(), 0.0f);

    // Each call covers 35% of the remaining distance to the 3.6 limit. From 0 that gives 1.26;
    // then 1.26 + 0.35 * 2.34 = 2.079; then 2.079 + 0.35 * 1.521 = 2.61135.
    const float expected[] = { 1.26f, 2.079f, 2.61135f };
    for (auto e : expected)
    {
        meter.setValue (10.0f); // limited to 3.6 first
        EXPECT_NEAR (meter.getValueDb(), e, 1e-5f);
    }

    settleAt (meter, -100.0f);
    // Levels below the scale stop at -22 dB, where the needle angle is -28.1964 degrees.
    EXPECT_NEAR (meter.getValueDb(), -22.0f, 1e-5f);
    EXPECT_NEAR (vuNeedleAngleDegrees (meter.getValueDb()), -28.1964f, 2e-4f);

    settleAt (meter, std::numeric_limits<float>::infinity());
    // Infinity is treated like any other level above the top and held at 3.6 dB.
    EXPECT_NEAR (meter.getValueDb(), 3.6f, 1e-5f);

    // A level that is not a number leaves the needle where it is.
    meter.setValue (std::numeric_limits<float>::quiet_NaN());
    // The NaN call leaves the value at 3.6 dB.
    EXPECT_NEAR (meter.getValueDb(), 3.6f, 1e-5f);
}

TEST (VuMeter, RepaintsOnlyWhenTheNeedleTurnsOrTheLabelChanges)
{
    VuMeter meter;
    meter.setBounds (0, 0, 550, 275);
    settleAt (meter, 0.0f);
    // Counting starts only once the needle has settled at 0 dB.
    RepaintCounter repaints (meter);

    meter.setValue (0.0f); // settled: the needle does not turn
    EXPECT_EQ (repaints.count, 0);

    meter.setValue (-3.0f);
    EXPECT_GT (repaints.count, 0);

    settleAt (meter, -3.0f);
    // Clearing the count after settling means only the next call is measured.
    repaints.count = 0;
    meter.setValue (-3.0f);
    EXPECT_EQ (repaints.count, 0);

    meter.setLabel ("GAIN REDUCTION");
    EXPECT_EQ (repaints.count, 1);
    // Setting a label equal to the current one does not repaint.
    meter.setLabel ("GAIN REDUCTION");
    EXPECT_EQ (repaints.count, 1);
    meter.setLabel ("OUTPUT  +4");
    EXPECT_EQ (repaints.count, 2);
    EXPECT_EQ (meter.getLabel(), "OUTPUT  +4");
}

TEST (VuMeter, ClickRunsTheHandlerOnlyWhenReleasedInside)
{
    VuMeter meter;
    meter.setBounds (0, 0, 550, 275);

    meter.mouseUp (mouseEventAt (meter, 100.0f, 100.0f)); // no handler: nothing happens

    int clicks = 0;
    meter.onClick = [&] { ++clicks; };

    meter.mouseUp (mouseEventAt (meter, 100.0f, 100.0f));
    // The first and last pixels inside 550 x 275 still count as inside.
    meter.mouseUp (mouseEventAt (meter, 0.0f, 0.0f));
    meter.mouseUp (mouseEventAt (meter, 549.0f, 274.0f));
    EXPECT_EQ (clicks, 3);

    // Each of these points lies just past one edge or far outside, so none of them adds a click.
    for (auto [x, y] : { std::pair { -1.0f, 10.0f }, { 10.0f, -1.0f }, { 550.0f, 10.0f }, { 10.0f, 275.0f }, { 800.0f, 500.0f } })
        meter.mouseUp (mouseEventAt (meter, x, y));

    EXPECT_EQ (clicks, 3);
}

TEST (MeterMode, CycleWrapsThroughTheThreeModesInsideGestures)
{
    OrvantaAudioProcessor processor;
    auto* meterMode = dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter ("meterMode"));
    ASSERT_NE (meterMode, nullptr);
    ASSERT_EQ (meterMode->getIndex(), 0);

    VuMeter meter;
    meter.setBounds (0, 0, 550, 275);
    // Each click advances meterMode by one choice through cycleMeterMode.
    meter.onClick = [meterMode] { cycleMeterMode (*meterMode); };

    ParameterRecorder recorder (*meterMode);
    std::vector<int> indices;

    for (int i = 0; i < 3; ++i)
    {
        meter.mouseUp (mouseEventAt (meter, 275.0f, 100.0f));
        indices.push_back (meterMode->getIndex());
    }

    // There are three choices, so the third click wraps back to index 0.
    EXPECT_EQ (indices, (std::vector<int> { 1, 2, 0 }));

    // Each step is a begin, value, end gesture. With three choices the normalised value is index /
    // 2, giving 0.5, 1.0 and then 0.0.
    const std::vector<juce::String> expected { "begin", "value 0.5000", "end",
                                               "begin", "value 1.0000", "end",
                                               "begin", "value 0.0000", "end" };
    EXPECT_EQ (recorder.events, expected);
}

TEST (VuMeterDrawing, NeedleStandsAtTheScaleAngle)
{
    const struct { float db; float degrees; const char* name; } cases[] = {
        { -20.0f, -27.336f, "vu_minus20" },
        { 0.0f, 11.341f, "vu_0" },
        { 3.0f, 27.316f, "vu_plus3" },
        { -100.0f, -28.1964f, "vu_below_limit" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ClearMeter m;
        settleAt (m.meter, c.db);
        RenderArtefact image (c.name, render (m.meter));

        const float angle = c.degrees * degreesToRadians;
        // The pivot lies below the component, so only the upper part of the needle's line is ever
        // inside the image.
        const auto pivot = m.toPixels ({ 885.0f, 1730.0f });

        // Two rows inside the glass: the needle crosses each where the angle says.
        for (float distance : { 1150.0f, 1350.0f })
        {
            // Picks the pixel row that a point this far along the needle falls on. expectedX is
            // then projected from the pivot to that row's centre, the same place needleCentreOnRow
            // measures.
            const int row = juce::roundToInt (pivot.y - std::cos (angle) * distance * m.scale());
            const float expectedX = pivot.x + std::tan (angle) * (pivot.y - ((float) row + 0.5f));
            EXPECT_NEAR (needleCentreOnRow (image.get(), row, expectedX), expectedX, 0.6f) << "row " << row;
        }

        // Below the glass the needle is clipped away.
        const int hiddenRow = juce::roundToInt (m.toPixels ({ 0.0f, 760.0f }).y);
        // Face y 760 is about pixel row 236, which is below the glass. A 13-pixel strip centred on
        // the needle's line there must stay fully transparent.
        const float hiddenX = pivot.x + std::tan (angle) * (pivot.y - ((float) hiddenRow + 0.5f));
        EXPECT_EQ (maxOver (image.get(), juce::Rectangle<int> (juce::roundToInt (hiddenX) - 6, hiddenRow, 13, 1), alphaOf), 0.0f);
    }
}

TEST (VuMeterDrawing, NumeralsLabelAndGlint)
{
    ClearMeter m;
    settleAt (m.meter, -100.0f); // needle far left, clear of the label
    m.meter.setLabel ("GAIN REDUCTION");
    RenderArtefact image ("vu_numerals_label", render (m.meter));

    for (const auto& point : vuScale)
    {
        const auto box = numeralBox (m, point);
        SCOPED_TRACE (point.db);

        // Numerals above 0 dB must be red and the others dark. Each box needs more than 3 pixels
        // of its own ink and none of the other.
        if (point.db > 0.0f)
        {
            EXPECT_GT (countPixels (image.get(), box, isRedInk), 3);
            EXPECT_EQ (countPixels (image.get(), box, isInk), 0);
        }
        else
        {
            EXPECT_GT (countPixels (image.get(), box, isInk), 3);
            EXPECT_EQ (countPixels (image.get(), box, isRedInk), 0);
        }
    }

    // Label area of 800 x 40 face units centred at (885, 575). The same-sized box starting 4
    // pixels below it must be empty, so the label fits on one line.
    const auto labelBox = juce::Rectangle<float> (800.0f, 40.0f).withCentre ({ 885.0f, 575.0f })
                              .transformedBy (juce::AffineTransform::scale (m.scale())).getSmallestIntegerContainer();
    EXPECT_GT (countPixels (image.get(), labelBox, [] (juce::Colour c) { return c.getAlpha() > 150; }), 20);
    EXPECT_EQ (countPixels (image.get(), labelBox.withY (labelBox.getBottom() + 4), [] (juce::Colour c) { return c.getAlpha() > 150; }), 0);

    // A faint white glint across the top of the glass.
    const auto glint = image.get().getPixelAt (juce::roundToInt (885.0f * m.scale()), juce::roundToInt (160.0f * m.scale()));
    // Over a clear face, the glint is white at alpha 15.
    EXPECT_EQ (glint.getAlpha(), 15);
    EXPECT_EQ (glint.getRed(), 255);
}

TEST (VuMeterDrawing, FaceUnderAndCoverOverTheNeedle)
{
    PictureOverride face ("vu.png", solidPicture ("vu.png", juce::Colour (0xff2040a0)));
    // A cover that is opaque only in its lower half.
    juce::Image coverPicture (juce::Image::ARGB, 1100, 550, true);
    // Only rows 275 and below of the 1100 x 550 cover are opaque. Drawn at 550 x 275, that is the
    // meter's lower half.
    coverPicture.clear ({ 0, 275, 1100, 275 }, juce::Colour (0xff00c000));
    PictureOverride halfCover ("vu_cover.png", coverPicture);

    VuMeter meter;
    meter.setBounds (0, 0, 550, 275);
    settleAt (meter, -2.0f); // straight up through the middle
    RenderArtefact image ("vu_face_cover", render (meter));

    // The face outside the glass, the cover over the lower half, and the needle
    // over the face in the upper half.
    EXPECT_EQ (image.get().getPixelAt (5, 5).getARGB(), 0xff2040a0u);
    // (275, 200) lies in the lower half, so the green cover hides the needle there.
    EXPECT_EQ (image.get().getPixelAt (275, 200).getARGB(), 0xff00c000u);
    // The face's blue is 0xa0, or 160. A blue below 100 means the needle is drawn over the face in
    // the upper half.
    EXPECT_LT (image.get().getPixelAt (274, 100).getBlue(), 100);
}
