#pragma once

#include <emmintrin.h>

#include <vector>

// The framework's half-band polyphase IIR oversampling (juce::dsp::Oversampling
// with filterHalfBandPolyphaseIIR, maximum quality, no integer latency), run for
// both channels at once in SSE2 instead of one channel after the other.
//
// Each 2x stage splits into a direct and a delayed chain of first-order allpass
// sections; one SSE register holds [left direct, right direct, left delayed,
// right delayed], so one pass of vector sections runs both chains of both
// channels. Every lane performs exactly the framework's operations in its order
// (the same designed coefficients, the same state snapping after each call), so
// the results are bit-identical to the framework's; the framework's object still
// designs the filters' latency for the host.
//
// The oversampled signal is interleaved: left, right, left, right... A mono
// input runs with a silent right channel.
class TwoChannelOversampler
{
public:
    // order 1 oversamples by 2, order 2 by 4. Allocates for chunks of up to
    // maxSamples host samples and clears the state.
    void prepare (int order, int maxSamples);
    void reset() noexcept;
    int getFactor() const noexcept { return factor; }

    // Up-samples n host samples of numChannels (1 or 2) channels; returns
    // factor * n interleaved pairs, which may be changed in place.
    float* processUp (const float* const* channels, int numChannels, int n) noexcept;

    // Down-samples the pairs returned by the last processUp into the channels.
    void processDown (float* const* channels, int numChannels, int n) noexcept;

    static constexpr int maxSections = 8;

    // One chain pair of one direction: vector section k holds the direct chain's
    // coefficient in lanes 0-1 and the delayed chain's in lanes 2-3. When the
    // direct chain has one section more, section 0 is that one alone (its delayed
    // lanes pass through unchanged).
    struct Allpasses
    {
        int sections = 0;
        bool directOnlyFirst = false;
        alignas (16) float coefficients[maxSections][4] {};
        alignas (16) float state[maxSections][4] {};

        void design (const std::vector<float>& direct, const std::vector<float>& delayed);
        void snapStateToZero() noexcept;
    };

    struct Stage
    {
        Allpasses up, down;
        alignas (16) float downDelay[4] {}; // each channel's last delayed-chain output
        std::vector<float> pairs;           // interleaved output of the up direction
    };

private:
    int factor = 1;
    int numStages = 0;
    Stage stages[2];
    std::vector<float> hostPairs; // the host channels interleaved
};
