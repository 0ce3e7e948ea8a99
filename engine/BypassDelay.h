#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The dry path while the host bypasses the processor: the input delayed by the
// latency the processor reports, so that a bypassed track stays in time with
// the tracks the host compensates against it.
//
// The line always holds the input's latest samples, whichever path ran: the
// processing path hands it each block's input too, so a switch into bypass
// continues from the input just before it, never from whatever the line kept
// from an earlier bypass.
class BypassDelay
{
public:
    static constexpr int maxChannels = 2;

    // Sets the delay and clears the line. Allocates: call it while preparing,
    // never on the audio thread.
    void prepare (int delaySamples);

    int getDelay() const noexcept { return delay; }

    // Keeps the latest samples of the first numChannels channels (a block that
    // the processor plays itself).
    void remember (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept;

    // Delays the first numChannels channels in place, continuing from the
    // samples the line holds. Returns true when the block before was not
    // delayed here, that is when bypass has just begun.
    bool process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept;

private:
    void rememberChannel (const float* input, float* held, int numSamples) const noexcept;
    void processChannel (float* samples, float* held, float* spare, int numSamples) const noexcept;

    juce::AudioBuffer<float> line, stash; // delay samples per channel, oldest first
    int delay = 0;
    bool bypassing = false;
};
