#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <vector>

// One direction of one 2x stage, as the framework's oversampler designs it at
// maximum quality, and the number of allpass sections its design gives each
// chain (the delayed chain's pure delay not counted). The processing is
// compiled for these counts; a unit test holds the framework's design to them.
struct HalfBandDesign
{
    float transitionWidth, stopbandDb;
    int directSections, delayedSections;
};

// [stage][0 up, 1 down]; stage 1 runs only when oversampling by 4.
inline constexpr HalfBandDesign halfBandDesigns[2][2] {
    { { 0.10f * 0.5f, -90.0f, 4, 3 }, { 0.12f * 0.5f, -75.0f, 3, 3 } },
    { { 0.10f, -90.0f + 10.0f, 3, 2 }, { 0.12f, -75.0f + 10.0f, 2, 2 } },
};

// The framework's half-band polyphase IIR oversampling (juce::dsp::Oversampling
// with filterHalfBandPolyphaseIIR, maximum quality, no integer latency), run for
// both channels at once in SSE2 instead of one channel after the other.
//
// Each 2x stage splits into a direct and a delayed chain of first-order allpass
// sections; one SSE register holds [left direct, right direct, left delayed,
// right delayed], so one pass of vector sections runs both chains of both
// channels. Every lane performs exactly the framework's operations in its order
// (the same designed coefficients, the same state snapping after each call), so
// the results are bit-identical to the framework's, and the latency is the one
// the framework reports for the same design.
//
// The oversampled signal is interleaved: left, right, left, right... A mono
// input runs with a silent right channel.
class TwoChannelOversampler
{
public:
    // order 1 oversamples by 2, order 2 by 4. Designs the filters, allocates for
    // chunks of up to maxSamples host samples and clears the state.
    void prepare (int order, int maxSamples);
    void reset() noexcept;
    int getFactor() const noexcept { return factor; }

    // The filters' delay at low frequencies in host samples, as the framework's
    // oversampler of the same order reports it. 0 before prepare.
    double getLatencyInSamples() const noexcept { return latency; }

    // Up-samples n host samples of numChannels (1 or 2) channels; returns
    // factor * n interleaved pairs, which may be changed in place.
    float* processUp (const float* const* channels, int numChannels, int n) noexcept;

    // Down-samples the pairs returned by the last processUp into the channels.
    void processDown (float* const* channels, int numChannels, int n) noexcept;

    // One chain pair of one direction: vector section k holds the direct chain's
    // coefficient in lanes 0-1 and the delayed chain's in lanes 2-3. When the
    // direct chain has one section more, section 0 is that one alone (its delayed
    // lanes pass through unchanged).
    template <int stage, int direction>
    struct Allpasses
    {
        static constexpr HalfBandDesign shape = halfBandDesigns[stage][direction];
        static constexpr size_t sections = (size_t) shape.directSections;
        static constexpr bool directOnlyFirst = shape.directSections > shape.delayedSections;
        static_assert (shape.directSections - shape.delayedSections == (directOnlyFirst ? 1 : 0),
                       "the direct chain has as many sections as the delayed one, or one more");

        alignas (16) float coefficients[sections][4] {};
        alignas (16) float state[sections][4] {};

        // Designs the filter; returns its delay at low frequencies in samples of
        // the oversampled rate.
        double design();
        void clear() noexcept;
        void snapStateToZero() noexcept;
    };

    template <int index>
    struct Stage
    {
        Allpasses<index, 0> up;
        Allpasses<index, 1> down;
        alignas (16) float downDelay[4] {}; // each channel's last delayed-chain output
        std::vector<float> pairs;           // interleaved output of the up direction

        double prepare (int maxSamples); // returns the stage's delay in samples of its oversampled rate
        void reset() noexcept;
    };

private:
    int factor = 1;
    int numStages = 0;
    double latency = 0.0;
    Stage<0> first;
    Stage<1> second;
    std::vector<float> hostPairs; // the host channels interleaved
};
