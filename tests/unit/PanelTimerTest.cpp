/*
 * Checks what one editor timer tick does with the processor's meter cells and parameters. Each
 * test sets fields or parameters on processor, calls the fixture's tick(), and reads the result
 * through probe. The checks cover the taking and resetting of each cell, the VU label and
 * smoothing, the cell and tube glows, the LED ladder with its clip hold, auto mode, the status
 * line, the hover readout and the switches that follow the processor. Cases inside a test run in
 * sequence, so each one starts from the state the previous tick left.
 */
#include "PanelFixture.h"

#include "MessagePump.h"

#include <cmath>

namespace
{
    void setParameter (OrvantaAudioProcessor& processor, const char* id, float value)
    {
        auto* parameter = processor.apvts.getParameter (id);
        // The plain value is converted to the normalised range, and setValueNotifyingHost lets
        // listeners react as if the host had changed it.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
}

using PanelTimer = PanelFixture;

TEST_F (PanelTimer, TakesEveryMeterCellAndResetsIt)
{
    // All four cells are non-zero before the tick, so reading zero afterwards shows each one was
    // taken and reset.
    processor.grDb = -6.0f;
    processor.outRms = 0.5f;
    processor.outPeak = 0.9f;
    processor.cellLight = 2.0f;
    tick();
    EXPECT_EQ (processor.grDb.load(), 0.0f);
    EXPECT_EQ (processor.outRms.load(), 0.0f);
    EXPECT_EQ (processor.outPeak.load(), 0.0f);
    EXPECT_EQ (processor.cellLight.load(), 0.0f);
}

TEST_F (PanelTimer, HandsTheVuMeterTheLabelAndValueOfTheMeterMode)
{
    struct Case { int mode; float grDb, outRms; const char* label; float handed; };
    // Output modes convert RMS to dB and add 18 or 24: 0.1 is -20 dB and gives -2, and 0.05 is
    // -26.02 and gives -2.02. Silence gives -42 and -36, which implies a -60 dB floor. The meter
    // bounds its input to -22 and 3.6.
    const Case cases[] = {
        { 0, -10.0f, 0.3f, "GAIN REDUCTION", -10.0f },
        { 1, -10.0f, 0.1f, "OUTPUT  +4", -20.0f + 18.0f },
        { 2, -10.0f, 0.05f, "OUTPUT  +10", -26.0206f + 24.0f },
        { 2, -10.0f, 0.5f, "OUTPUT  +10", 3.6f },  // +17.98, bounded by the meter
        { 1, 0.0f, 0.0f, "OUTPUT  +4", -22.0f },   // silence: -42, bounded by the meter
        { 2, 0.0f, 0.0f, "OUTPUT  +10", -22.0f },  // silence: -36, bounded by the meter
        { 0, 0.0f, 0.0f, "GAIN REDUCTION", 0.0f },
    };

    auto* meterMode = processor.apvts.getParameter ("meterMode");
    for (const auto& c : cases)
    {
        meterMode->setValueNotifyingHost (meterMode->convertTo0to1 ((float) c.mode));
        // Smoothing starts from the previous value, so the reading before each tick is captured
        // per case.
        const auto before = probe.vuMeter().getValueDb();
        processor.grDb = c.grDb;
        processor.outRms = c.outRms;
        tick();
        EXPECT_EQ (probe.vuMeter().getLabel(), c.label);
        // The meter moves 35 % of the way towards what it was handed.
        EXPECT_NEAR (probe.vuMeter().getValueDb(), before + (c.handed - before) * 0.35f, 1.0e-4f) << c.label;
    }
}

TEST_F (PanelTimer, CellGlowRisesFastAndFallsSlowly)
{
    auto& window = probe.cellWindow();
    EXPECT_EQ (window.glowLevel, 0.0f);

    processor.cellLight = 1.0f;
    tick();
    // Light 1 gives a target of 1 - e^-1.3, about 0.7275. A rise covers 70 % of the distance, so
    // the glow becomes about 0.509.
    const auto target = 1.0f - std::exp (-1.3f);
    EXPECT_NEAR (window.glowLevel, 0.7f * target, 1.0e-6f);

    const auto before = window.glowLevel;
    tick(); // no light: falls 35 % of the way to 0
    EXPECT_NEAR (window.glowLevel, before * 0.65f, 1.0e-6f);

    // A negative light is treated as a target of 0, so the fall simply continues at 0.65 per tick.
    processor.cellLight = -3.0f; // never below a target of 0
    tick();
    EXPECT_NEAR (window.glowLevel, before * 0.65f * 0.65f, 1.0e-6f);
}

TEST_F (PanelTimer, TubeGlowFollowsThePeakAndFlickersWithinItsDepth)
{
    auto& tube = probe.tubeWindow();
    EXPECT_EQ (tube.tubeGlow, 0.25f);

    struct Case { float peak; float target; float depth; };
    // The glow target runs linearly with peak dB from 0.25 at -36 to 1.0 at 0, and the flicker
    // depth from 0.03 to 0.11. At -18 dB both land half way, at 0.625 and 0.07.
    const Case cases[] = {
        { 1.0f, 1.0f, 0.11f },                  // full scale
        { 0.125893f, 0.625f, 0.07f },           // -18 dBFS: half way
        { 0.0158f, 0.25f, 0.03f },              // -36 dBFS and below
        { 0.0f, 0.25f, 0.03f },                 // no block since the last tick
    };
    for (const auto& c : cases)
    {
        for (int i = 0; i < 200; ++i)
        {
            const auto before = tube.tubeGlow;
            processor.outPeak = c.peak;
            tick();
            // The glow rises 60 % of the distance per tick but falls only 18 %.
            const auto rate = c.target > before ? 0.6f : 0.18f;
            ASSERT_NEAR (tube.tubeGlow, before + (c.target - before) * rate, 1.0e-5f) << c.peak;
            ASSERT_LE (tube.tubeFlicker, 1.0f);
            // The flicker stays within (1 - depth, 1].
            ASSERT_GT (tube.tubeFlicker, 1.0f - c.depth - 1.0e-5f) << c.peak;
        }
        // After 200 ticks the glow has settled to within 2e-3 of its target.
        EXPECT_NEAR (tube.tubeGlow, c.target, 2.0e-3f) << c.peak;
    }
}

TEST_F (PanelTimer, LadderJumpsUpFallsSlowlyAndHoldsTheClip)
{
    auto& ladder = probe.ledLadder();
    // -80 dB is the ladder's floor.
    EXPECT_EQ (ladder.levelDb, -80.0f);

    processor.outPeak = 1.0f;
    tick();
    // A full-scale peak shows 0 dB at once and starts a 30-tick clip hold that counts down one per
    // tick.
    EXPECT_NEAR (ladder.levelDb, 0.0f, 1.0e-5f);
    EXPECT_EQ (ladder.clipHold, 30);

    for (int i = 1; i <= 30; ++i)
    {
        tick();
        // With no new peak, the level falls 0.7 dB per tick.
        EXPECT_NEAR (ladder.levelDb, -0.7f * (float) i, 1.0e-3f);
        EXPECT_EQ (ladder.clipHold, 30 - i);
    }
    tick();
    EXPECT_EQ (ladder.clipHold, 0);

    // Just above and just below the clip threshold of -0.1 dBFS.
    processor.outPeak = 0.98f;
    // 0.98 is about -0.175 dBFS, below the threshold. 0.99 is about -0.087 dBFS, above it.
    tick();
    EXPECT_EQ (ladder.clipHold, 0);
    processor.outPeak = 0.99f;
    tick();
    EXPECT_EQ (ladder.clipHold, 30);

    // A rise is followed at once, and the fall stops at the floor.
    processor.outPeak = 0.1f;
    tick();
    // 0.1 is -20 dB, below the current -0.087, so the level only drops one 0.7 dB step.
    EXPECT_NEAR (ladder.levelDb, -0.087f - 0.7f, 0.01f);
    // 200 steps of 0.7 dB cover far more than the way down to -80.
    for (int i = 0; i < 200; ++i)
        tick();
    EXPECT_EQ (ladder.levelDb, -80.0f);
}

TEST_F (PanelTimer, AutoStateFollowsTargetDimsThePeakReductionKnobAndRepaintsOnlyOnChange)
{
    EXPECT_FALSE (probe.autoModeActive());
    tick();
    EXPECT_FALSE (probe.autoModeActive());
    EXPECT_FALSE ((bool) probe.peakReductionKnob().getProperties()["dimmed"]);

    setParameter (processor, "target", 0.5f);
    // A non-zero target turns auto mode on and dims the peak-reduction knob.
    tick();
    EXPECT_TRUE (probe.autoModeActive());
    EXPECT_TRUE ((bool) probe.peakReductionKnob().getProperties()["dimmed"]);

    setParameter (processor, "target", 6.0f);
    // A sentinel value goes into the property. The target stays non-zero, so the state does not
    // change and the tick must leave the sentinel in place.
    probe.peakReductionKnob().getProperties().set ("dimmed", "untouched");
    tick();
    EXPECT_EQ (probe.peakReductionKnob().getProperties()["dimmed"].toString(), "untouched");

    setParameter (processor, "target", 0.0f);
    tick();
    EXPECT_FALSE (probe.autoModeActive());
    EXPECT_FALSE ((bool) probe.peakReductionKnob().getProperties()["dimmed"]);
}

TEST_F (PanelTimer, StatusLineShowsRateAndLargestBlockOrNoAudio)
{
    tick();
    // Before any rate or block size is known, the status shows NO AUDIO.
    EXPECT_EQ (probe.statusLine(), "NO AUDIO");

    struct Case { double rate; int block; const char* text; };
    const Case cases[] = {
        { 48000.0, 512, "48.0 kHz  \xc2\xb7  512" },
        { 44100.0, 512, "44.1 kHz  \xc2\xb7  512" },
        { 88200.0, 64, "88.2 kHz  \xc2\xb7  64" },
        { 96000.0, 2048, "96.0 kHz  \xc2\xb7  2048" },
    };
    for (const auto& c : cases)
    {
        // The rate is shown in kHz to one decimal, so 44100 shows as 44.1, and the block size
        // comes from maxBlockSeen.
        processor.setRateAndBufferSizeDetails (c.rate, c.block);
        processor.maxBlockSeen = c.block;
        tick();
        EXPECT_EQ (probe.statusLine(), juce::String::fromUTF8 (c.text));
    }
}

TEST_F (PanelTimer, ReadoutFollowsTheKnobUnderTheMouse)
{
    tick();
    EXPECT_EQ (probe.hoveredKnob(), nullptr);
    EXPECT_TRUE (probe.readoutText().isEmpty());

    // Pointer moves are fed to the editor's window as the system would.
    editor->addToDesktop (0);
    editor->setVisible (true);
    // A peer exists only once the editor is on the desktop, and the pointer moves are fed through
    // it.
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);
    const auto moveTo = [this, peer] (juce::Point<float> positionInEditor)
    {
        // The framework reads the live pointer position back from the system.
        juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (editor->localPointToGlobal (positionInEditor));
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, positionInEditor, {},
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    };
    const auto gainCentre = editor->getLocalPoint (&probe.gainKnob(), probe.gainKnob().getLocalBounds().getCentre().toFloat());
    moveTo (gainCentre);
    // The gain knob must register the hover before the readout can be expected to follow it.
    ASSERT_TRUE (probe.gainKnob().isMouseOver (false));

    setParameter (processor, "gain", 3.0f);
    tick();
    EXPECT_EQ (probe.hoveredKnob(), &probe.gainKnob());
    // The readout shows a signed value to one decimal, followed by dB.
    EXPECT_EQ (probe.readoutText(), "+3.0 dB");

    setParameter (processor, "gain", -2.5f);
    tick();
    EXPECT_EQ (probe.readoutText(), "-2.5 dB");

    // (2, 2) is a point near the corner of the editor, away from the gain knob.
    moveTo ({ 2.0f, 2.0f });
    tick();
    EXPECT_EQ (probe.hoveredKnob(), nullptr);
    EXPECT_TRUE (probe.readoutText().isEmpty());
}

TEST_F (PanelTimer, RefreshesTheControlsThatFollowTheProcessor)
{
    // Each tick copies the processor's active A/B slot into the switch's cachedSlot.
    processor.activeABSlot = 1;
    tick();
    EXPECT_EQ (probe.abSwitch().cachedSlot, 1);
    processor.activeABSlot = 0;
    tick();
    EXPECT_EQ (probe.abSwitch().cachedSlot, 0);

    // A limit value of 1 makes the mode switch show limit after the next tick.
    setParameter (processor, "limit", 1.0f);
    tick();
    EXPECT_TRUE (probe.modeSwitch().showsLimit());
}
