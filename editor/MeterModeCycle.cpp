/*
 * Advances a choice parameter one index, wrapping, within one gesture; with no choices nothing
 * changes.
 */
#include "editor/MeterModeCycle.h"

void cycleMeterMode (juce::AudioParameterChoice& meterMode)
{
    const int numChoices = meterMode.choices.size();

    if (numChoices <= 0)
        return;

    // With three choices, index 2 becomes 0.
    const int next = (meterMode.getIndex() + 1) % numChoices;

    meterMode.beginChangeGesture();
    meterMode.setValueNotifyingHost (meterMode.convertTo0to1 ((float) next));
    meterMode.endChangeGesture();
}
