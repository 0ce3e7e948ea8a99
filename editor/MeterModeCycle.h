#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Steps the meter-mode parameter to its next choice, wrapping to the first, as
// one change gesture sent to the host. The VU meter's click runs it.
void cycleMeterMode (juce::AudioParameterChoice& meterMode);
