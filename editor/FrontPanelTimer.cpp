/*
 * Runs on each 33 ms tick to move the meters and lamps toward what the audio thread reported since
 * the last tick. It drains the processor's accumulators and eases the glows with followers that
 * move faster in one direction than the other. It also lets the LED ladder fall by a fixed step,
 * polls the selectors and switches, and picks the knob whose readout shows, repainting only what
 * changed.
 */
#include "editor/FrontPanel.h"

#include "editor/FrontPanelLayout.h"
#include "engine/MeterCell.h"

#include <cmath>

namespace
{
    float toDb (float gain, float floorDb)
    {
        return juce::Decibels::gainToDecibels (gain, floorDb);
    }

    // A first-order follower whose speed depends on the direction of travel.
    float follow (float current, float target, float risingRate, float fallingRate)
    {
        return current + (target - current) * (target > current ? risingRate : fallingRate);
    }

    constexpr int clipHoldTicks = 30;
    constexpr float clipThresholdDb = -0.1f;
    constexpr float ladderFallPerTickDb = 0.7f;
    constexpr float autoThreshold = 0.25f;
}

void FrontPanel::timerCallback()
{
    // Each exchange takes what the audio thread gathered since the last tick.
    const auto grDb = takeAndReset (processor.grDb);
    const auto outRms = takeAndReset (processor.outRms);
    const auto outPeak = takeAndReset (processor.outPeak);

    // Indices 1 and 2 show output RMS in dB, floored at -60, with offsets of 18 and 24. Any other
    // index shows gain reduction.
    switch (meterModeParam->getIndex())
    {
        case 1:
            vuMeter.setLabel ("OUTPUT  +4");
            vuMeter.setValue (toDb (outRms, -60.0f) + 18.0f);
            break;
        case 2:
            vuMeter.setLabel ("OUTPUT  +10");
            vuMeter.setValue (toDb (outRms, -60.0f) + 24.0f);
            break;
        default:
            vuMeter.setLabel ("GAIN REDUCTION");
            vuMeter.setValue (grDb);
            break;
    }

    const auto cellLight = takeAndReset (processor.cellLight);
    // Maps light into 0..1 along a saturating curve: a light of 1 gives 1 - e^-1.3, about 0.73.
    // Negative light counts as 0.
    const auto cellTarget = 1.0f - std::exp (-1.3f * juce::jmax (cellLight, 0.0f));
    // Closes 70 % of the gap per tick when rising and 35 % when falling, so the glow lights
    // quickly and fades more slowly.
    cellWindow.glowLevel = follow (cellWindow.glowLevel, cellTarget, 0.7f, 0.35f);
    cellWindow.repaintIfChanged();

    const auto peakForTubeDb = toDb (outPeak, -100.0f);
    // Maps peaks from -36 dB to 0 dB linearly onto a drive of 0..1. The glow then ranges from 0.25
    // to 1, and the flicker dip grows from at most 3 % to at most 11 %.
    const auto tubeDrive = juce::jlimit (0.0f, 1.0f, (peakForTubeDb + 36.0f) / 36.0f);
    tubeWindow.tubeGlow = follow (tubeWindow.tubeGlow, 0.75f * tubeDrive + 0.25f, 0.6f, 0.18f);
    tubeWindow.tubeFlicker = 1.0f - (0.08f * tubeDrive + 0.03f) * tubeWindow.random.nextFloat();
    tubeWindow.repaintIfChanged();

    const auto peakDb = toDb (outPeak, -80.0f);
    // Follows a new peak at once but falls at most 0.7 dB per tick. A peak at or above -0.1 dB
    // holds the clip LED for 30 ticks, about one second.
    ledLadder.levelDb = juce::jmax (ledLadder.levelDb - ladderFallPerTickDb, peakDb);
    if (peakDb >= clipThresholdDb)
        ledLadder.clipHold = clipHoldTicks;
    else if (ledLadder.clipHold > 0)
        --ledLadder.clipHold;
    ledLadder.repaintChangedLeds();

    cellSelector.refresh();
    tubeSelector.refresh();
    modeSwitch.refresh();
    presetSelector.refresh();
    abSwitch.refresh();

    // Only a change in auto state dims the peak reduction knob and repaints the lamp area.
    const auto autoActive = targetValue->load() >= autoThreshold;
    if (autoActive != autoModeActive)
    {
        autoModeActive = autoActive;
        peakReductionKnob.getProperties().set ("dimmed", autoActive);
        peakReductionKnob.repaint();
        repaint (FrontPanelLayout::autoRepaintArea);
    }

    ImageKnob* found = nullptr;
    for (auto* knob : knobs)
        if (knob->isMouseButtonDown() || knob->isMouseOver (false))
            found = knob;

    const auto text = found != nullptr ? found->getTextFromValue (found->getValue()) : juce::String();
    // Repaints both the old and the new readout areas, widened by 4 to take in the border and
    // shadow.
    if (found != hoveredKnob || text != readoutText)
    {
        if (hoveredKnob != nullptr)
            repaint (getReadoutArea (*hoveredKnob).expanded (4));
        hoveredKnob = found;
        readoutText = text;
        if (hoveredKnob != nullptr)
            repaint (getReadoutArea (*hoveredKnob).expanded (4));
    }

    refreshStatusLine();
}

void FrontPanel::refreshStatusLine()
{
    // The text is built only when what it shows has changed.
    const auto sampleRate = processor.getSampleRate();
    const auto blockSize = processor.maxBlockSeen.load();
    // Skips the rebuild while the rate and the largest block stay the same. The empty check forces
    // the first build.
    if (statusLine.isNotEmpty() && sampleRate == statusRate && blockSize == statusBlockSize)
        return;

    statusRate = sampleRate;
    statusBlockSize = blockSize;
    // A rate of 48000 Hz with a block of 512 gives 48.0 kHz, a separator, then 512. A rate of 0
    // shows NO AUDIO.
    const auto status = sampleRate > 0.0
                            ? juce::String (sampleRate / 1000.0, 1) + juce::String::fromUTF8 (" kHz  \xc2\xb7  ")
                                  + juce::String (blockSize)
                            : juce::String ("NO AUDIO");
    if (status != statusLine)
    {
        statusLine = status;
        repaint (FrontPanelLayout::statusLineArea);
    }
}
