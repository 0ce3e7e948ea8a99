/*
 * Checks ImageKnob as a rotary slider tied to one parameter of the processor's state (style,
 * sensitivity, sweep, double-click default and two-way sync), then checks how OrvantaLookAndFeel
 * draws it. The drawing tests put synthetic pictures in place of the knob images, render the
 * component and test single pixels at positions worked out from the knob's diameter. Each drawing
 * test sets the look-and-feel before rendering and clears it again before the knob goes out of
 * scope. Diameters and the large flag mirror the panel's seven knobs listed below.
 */
#include "ControlTestSupport.h"

#include "editor/ImageKnob.h"
#include "editor/OrvantaLookAndFeel.h"
#include "engine/OrvantaAudioProcessor.h"

#include <cmath>

using namespace controls_test;

namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;

    // One knob as the panel builds it: parameter id, drawn diameter in pixels, large style or not,
    // and the default value with the text the knob shows for it.
    struct PanelKnob
    {
        const char* id;
        int diameter;
        bool large;
        double expectedDefault;
        const char* defaultText;
    };

    // The panel's seven knobs, with the value a double-click returns them to.
    const PanelKnob panelKnobs[] = {
        { "peakReduction", 160, true,  40.0,  "40" },
        { "gain",          160, true,  0.0,   "0.0 dB" },
        { "sidechainHpf",  80,  false, 20.0,  "OFF" },
        { "emphasis",      80,  false, 0.0,   "0 %" },
        { "mix",           98,  false, 100.0, "100 %" },
        { "target",        98,  false, 0.0,   "OFF" },
        { "stereoMode",    98,  false, 0.0,   "Link" },
    };

    // A grey disc on a clear square, as the knob pictures are.
    juce::Image greyKnobPicture (const juce::String& fileName)
    {
        // The disc is as wide as the real picture's bounds, so the look-and-feel scales it just as
        // it would the real image.
        const auto size = panelImageBounds (fileName).getWidth();
        juce::Image image (juce::Image::ARGB, size, size, true);
        juce::Graphics g (image);
        g.setColour (juce::Colour (0xff808080));
        g.fillEllipse (0.0f, 0.0f, (float) size, (float) size);
        return image;
    }

    // The grey disc with a red pointer from the middle to twelve o'clock.
    juce::Image pointerKnobPicture (const juce::String& fileName)
    {
        auto image = greyKnobPicture (fileName);
        const auto size = (float) image.getWidth();
        juce::Graphics g (image);
        g.setColour (juce::Colour (0xffff0000));
        // A strip 6% of the width, centred horizontally, from 3% to 40% of the height, so it lies
        // above the centre and points straight up when the picture is not rotated.
        g.fillRect (size * 0.47f, size * 0.03f, size * 0.06f, size * 0.37f);
        return image;
    }

    // Loose thresholds, so anti-aliased or shaded pointer pixels still count as red while the grey
    // disc (128 in every channel) does not.
    bool isPointerRed (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 60 && c.getBlue() < 60; }

    juce::Colour pixelAlong (const juce::Image& image, juce::Point<float> centre, float angle, float distance)
    {
        // The angle runs clockwise from twelve o'clock in screen coordinates, where y grows
        // downward: angle 0 with distance 25 from (52, 52) reads pixel (52, 27), and pi/2 reads
        // (77, 52).
        const auto p = centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * distance;
        return image.getPixelAt (juce::roundToInt (p.x), juce::roundToInt (p.y));
    }
}

TEST (ImageKnob, ConstructionSetsTheKnobUp)
{
    OrvantaAudioProcessor processor;

    for (const auto& k : panelKnobs)
    {
        SCOPED_TRACE (k.id);
        ImageKnob knob (processor.apvts, k.id, k.diameter, k.large);

        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
        // Large knobs need a longer drag for the same change: 320 pixels against 260.
        EXPECT_EQ (knob.getMouseDragSensitivity(), k.large ? 320 : 260);

        const auto rotary = knob.getRotaryParameters();
        // The sweep runs from 7π/6 (seven o'clock) to 17π/6 (five o'clock), 300 degrees, the same
        // angles the drawing test expects for the parameter's ends.
        EXPECT_FLOAT_EQ (rotary.startAngleRadians, 3.6651917f);
        EXPECT_FLOAT_EQ (rotary.endAngleRadians, 8.901179f);
        EXPECT_TRUE (rotary.stopAtEnd);

        EXPECT_EQ ((bool) knob.getProperties()["largeKnob"], k.large);
        EXPECT_EQ ((int) knob.getProperties()["knobDiameter"], k.diameter);
        EXPECT_FALSE (knob.getProperties().contains ("dimmed"));

        // Double-click (or alt-click) returns the parameter to its default.
        EXPECT_TRUE (knob.isDoubleClickReturnEnabled());
        // The return value comes from the parameter's own default, and its text passes through the
        // parameter's formatting, which gives e.g. "OFF" for the high-pass at 20 and "Link" for
        // stereo mode 0.
        EXPECT_NEAR (knob.getDoubleClickReturnValue(), k.expectedDefault, 1e-9);
        EXPECT_EQ (knob.getTextFromValue (knob.getDoubleClickReturnValue()), k.defaultText);
    }
}

TEST (ImageKnob, FollowsItsParameterBothWays)
{
    OrvantaAudioProcessor processor;
    ImageKnob knob (processor.apvts, "mix", 98, false);
    auto* mix = processor.apvts.getParameter ("mix");

    // A change made elsewhere (host, preset) moves the knob.
    mix->setValueNotifyingHost (mix->convertTo0to1 (35.0f));
    // The mix parameter is in percent, so the knob's value is the plain value 35, not the
    // normalised one.
    EXPECT_NEAR (knob.getValue(), 35.0, 1e-4);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "35 %");

    // Turning the knob sets the parameter.
    knob.setValue (62.0, juce::sendNotificationSync);
    EXPECT_NEAR (mix->convertFrom0to1 (mix->getValue()), 62.0f, 1e-4f);

    // Double-click returns it to the default, as one gesture.
    ParameterRecorder recorder (*mix);
    knob.mouseDoubleClick (mouseEventAt (knob, 10.0f, 10.0f));
    EXPECT_NEAR (mix->convertFrom0to1 (mix->getValue()), 100.0f, 1e-4f);
    ASSERT_FALSE (recorder.events.empty());
    EXPECT_EQ (recorder.events.front(), "begin");
    EXPECT_EQ (recorder.events.back(), "end");
}

TEST (ImageKnob, SkewedRangeHasNinetyHertzAtMidSweep)
{
    OrvantaAudioProcessor processor;
    ImageKnob knob (processor.apvts, "sidechainHpf", 80, false);
    // The high-pass range is skewed so that 90 Hz sits at the middle of the sweep while the top
    // end is 500 Hz.
    EXPECT_NEAR (knob.valueToProportionOfLength (90.0), 0.5, 1e-4);
    EXPECT_NEAR (knob.proportionOfLengthToValue (1.0), 500.0, 1e-3);
}

TEST (ImageKnob, UnknownParameterLeavesTheKnobUnbound)
{
    OrvantaAudioProcessor processor;
    ImageKnob knob (processor.apvts, "noSuchParameter", 80, false);

    // With no parameter found there is no default to return to, and moving the knob to its maximum
    // must leave the whole saved state unchanged.
    EXPECT_FALSE (knob.isDoubleClickReturnEnabled());
    const auto before = processor.apvts.copyState().toXmlString();
    knob.setValue (knob.getMaximum(), juce::sendNotificationSync);
    EXPECT_EQ (processor.apvts.copyState().toXmlString(), before);
}

TEST (ImageKnobDrawing, PictureTurnsWithTheValue)
{
    // The pointer picture replaces knob_small.png, so a red pixel at a given angle shows how far
    // the picture was turned.
    PictureOverride picture ("knob_small.png", pointerKnobPicture ("knob_small.png"));
    OrvantaLookAndFeel lookAndFeel;
    OrvantaAudioProcessor processor;
    ImageKnob knob (processor.apvts, "emphasis", 80, false);
    knob.setLookAndFeel (&lookAndFeel);
    knob.setBounds (0, 0, 104, 104);
    auto* emphasis = processor.apvts.getParameter ("emphasis");

    // Centre of the 104 by 104 bounds; the 25-pixel samples below fall inside the 80-pixel disc.
    const juce::Point<float> centre { 52.0f, 52.0f };
    // Emphasis 0, 50 and 100 percent map to the sweep's start, middle and end; each case checks
    // red along the expected angle and no red a quarter turn and a half turn away.
    const struct { float value; float angle; } cases[] = {
        { 0.0f,   7.0f * pi / 6.0f },   // seven o'clock
        { 50.0f,  0.0f },               // twelve o'clock: the picture as stored
        { 100.0f, 17.0f * pi / 6.0f },  // five o'clock
    };

    for (const auto& c : cases)
    {
        emphasis->setValueNotifyingHost (emphasis->convertTo0to1 (c.value));
        RenderArtefact image ("knob_at_" + juce::String (c.value), render (knob));
        SCOPED_TRACE (c.value);

        EXPECT_TRUE (isPointerRed (pixelAlong (image.get(), centre, c.angle, 25.0f)));
        EXPECT_FALSE (isPointerRed (pixelAlong (image.get(), centre, c.angle + pi / 2.0f, 25.0f)));
        EXPECT_FALSE (isPointerRed (pixelAlong (image.get(), centre, c.angle + pi, 25.0f)));
    }

    knob.setLookAndFeel (nullptr);
}

TEST (ImageKnobDrawing, ShadowHighlightAndDimming)
{
    PictureOverride small ("knob_small.png", greyKnobPicture ("knob_small.png"));
    PictureOverride large ("knob_large.png", greyKnobPicture ("knob_large.png"));
    OrvantaLookAndFeel lookAndFeel;
    OrvantaAudioProcessor processor;

    struct Case { const char* id; int diameter; bool large; bool dimmed; };
    const Case cases[] = {
        { "peakReduction", 160, true,  false },
        { "peakReduction", 160, true,  true },
        { "mix",           98,  false, false },
        { "mix",           98,  false, true },
    };

    for (const auto& c : cases)
    {
        ImageKnob knob (processor.apvts, c.id, c.diameter, c.large);
        knob.setLookAndFeel (&lookAndFeel);
        // 12 pixels of margin on each side for the shadow, matching left and top below; a 160 knob
        // gets 184 by 184 bounds.
        const int side = c.diameter + 24;
        knob.setBounds (0, 0, side, side);

        if (c.dimmed)
            knob.getProperties().set ("dimmed", true);

        const juce::String name = juce::String ("knob_") + c.id + (c.dimmed ? "_dimmed" : "");
        RenderArtefact image (name, render (knob));
        SCOPED_TRACE (name.toStdString());

        const float d = (float) c.diameter;
        const float left = 12.0f, top = 12.0f;
        auto at = [&] (float x, float y) { return image.get().getPixelAt (juce::roundToInt (x), juce::roundToInt (y)); };

        // The grey picture fills the knob's circle; the dim overlay darkens it.
        const auto middle = at (left + 0.5f * d, top + 0.75f * d);
        EXPECT_EQ (middle.getAlpha(), 255);
        EXPECT_NEAR (middle.getRed(), c.dimmed ? 70 : 128, 3);

        // The highlight brightens the upper left of the large knobs only.
        const auto highlightSpot = at (left + 0.3f * d, top + 0.22f * d);
        if (c.dimmed)
            EXPECT_LT (highlightSpot.getRed(), 90);
        else if (c.large)
            EXPECT_GT (highlightSpot.getRed(), 136);
        else
            EXPECT_NEAR (highlightSpot.getRed(), 128, 1);

        // The shadow falls down (and right), not up.
        const auto belowRim = at (left + 0.5f * d, top + d + 3.0f);
        EXPECT_GT (belowRim.getAlpha(), 20);
        EXPECT_LT (belowRim.getRed(), 10);
        EXPECT_EQ (at (left + 0.5f * d, top - 2.0f).getAlpha(), 0);

        knob.setLookAndFeel (nullptr);
    }
}

TEST (ImageKnobDrawing, AKnobWithoutADiameterUsesItsSmallerSide)
{
    PictureOverride small ("knob_small.png", greyKnobPicture ("knob_small.png"));
    OrvantaLookAndFeel lookAndFeel;
    // A plain slider has no knobDiameter property, so the look-and-feel falls back to the bounds.
    juce::Slider plain (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    plain.setLookAndFeel (&lookAndFeel);
    plain.setBounds (0, 0, 120, 60);

    RenderArtefact image ("plain_slider", render (plain));
    // In 120 by 60 bounds the smaller side is 60, so the disc has radius 30 around (60, 30): its
    // centre is plain grey, (60, 2) lies inside near the top, and (25, 30) is 35 pixels out and
    // stays clear.
    EXPECT_EQ (image.get().getPixelAt (60, 30).getARGB(), 0xff808080u);
    EXPECT_EQ (image.get().getPixelAt (60, 2).getAlpha(), 255);
    EXPECT_EQ (image.get().getPixelAt (25, 30).getAlpha(), 0);

    plain.setLookAndFeel (nullptr);
}
