/*
 * Keeps, for each channel, a line of the last delay input samples, oldest first, so the bypass
 * path can delay a block in place. remember refreshes the line from the blocks the processor plays
 * itself. process swaps each bypassed block through the line, using stash as scratch. The
 * bypassing flag lets process report when bypass has just begun.
 */
#include "engine/BypassDelay.h"

#include <algorithm>
#include <cstring>

namespace
{
    void copySamples (float* destination, const float* source, int numSamples) noexcept
    {
        std::memcpy (destination, source, (size_t) numSamples * sizeof (float));
    }

    void moveSamples (float* destination, const float* source, int numSamples) noexcept
    {
        std::memmove (destination, source, (size_t) numSamples * sizeof (float));
    }
}

void BypassDelay::prepare (int delaySamples)
{
    delay = std::max (0, delaySamples);
    // At least one sample is allocated even for a delay of 0, although remember and process then
    // return early.
    line.setSize (maxChannels, std::max (1, delay));
    stash.setSize (maxChannels, std::max (1, delay));
    line.clear();
    bypassing = false;
}

void BypassDelay::remember (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept
{
    bypassing = false;
    if (delay == 0)
        return;

    for (int c = 0; c < std::min ({ numChannels, buffer.getNumChannels(), maxChannels }); ++c)
        rememberChannel (buffer.getReadPointer (c), line.getWritePointer (c), numSamples);
}

bool BypassDelay::process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept
{
    const bool starting = ! bypassing;
    bypassing = true;
    if (delay == 0)
        return starting;

    for (int c = 0; c < std::min ({ numChannels, buffer.getNumChannels(), maxChannels }); ++c)
        processChannel (buffer.getWritePointer (c), line.getWritePointer (c), stash.getWritePointer (c), numSamples);

    return starting;
}

void BypassDelay::rememberChannel (const float* input, float* held, int numSamples) const noexcept
{
    // A block at least as long as the delay replaces the whole line with its last delay samples.
    if (numSamples >= delay)
    {
        copySamples (held, input + numSamples - delay, delay);
        return;
    }

    // Otherwise the line shifts left by the block's length and the block fills its end. For
    // example, with delay 4 and a block of one sample x, [a b c d] becomes [b c d x].
    moveSamples (held, held + numSamples, delay - numSamples);
    copySamples (held + delay - numSamples, input, numSamples);
}

void BypassDelay::processChannel (float* samples, float* held, float* spare, int numSamples) const noexcept
{
    if (numSamples >= delay)
    {
        // The block's last samples wait in the line; the line's come out first.
        copySamples (spare, samples + numSamples - delay, delay);
        // The ranges overlap, hence the move. For example, with delay 2, block [1 2 3 4 5] and
        // line [a b], the output is [a b 1 2 3] and the line becomes [4 5].
        moveSamples (samples + delay, samples, numSamples - delay);
        copySamples (samples, held, delay);
        copySamples (held, spare, delay);
        return;
    }

    // A block shorter than the delay: it all goes into the line and as many of
    // the line's oldest samples come out.
    copySamples (spare, samples, numSamples);
    copySamples (samples, held, numSamples);
    moveSamples (held, held + numSamples, delay - numSamples);
    copySamples (held + delay - numSamples, spare, numSamples);
}
