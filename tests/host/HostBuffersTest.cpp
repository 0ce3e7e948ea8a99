// The component's buffer handling as real hosts drive it, through the raw VST3
// interfaces: a host that keeps its own channel count after a refused
// arrangement, and a host that sends blocks longer than it prepared for.
#include "RawVst3Session.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    using namespace Steinberg;
    namespace Speakers = Vst::SpeakerArr;

    // A host's channels for one bus: each holds the whole run, processed in place.
    struct HostChannels
    {
        HostChannels (int numChannels, int numSamples)
            : samples ((size_t) numChannels, std::vector<float> ((size_t) numSamples, 0.0f)) {}

        std::vector<float*> at (int offset)
        {
            std::vector<float*> pointers;
            for (auto& channel : samples)
                pointers.push_back (channel.data() + offset);
            return pointers;
        }

        std::vector<std::vector<float>> samples;
    };

    // Loud enough for the cell to pull the gain down well within the run.
    float testSignal (int channel, int i)
    {
        const float hz = channel == 0 ? 220.0f : 330.0f;
        return 0.7f * std::sin (2.0f * juce::MathConstants<float>::pi * hz * (float) i / 48000.0f);
    }

    // Runs the session over the input from start to end, in blocks of the given size.
    void run (RawVst3Session& session, HostChannels& in, HostChannels& out, int blockSize)
    {
        const auto length = (int) in.samples[0].size();
        for (int start = 0; start < length; start += blockSize)
            ASSERT_EQ (session.process (in.at (start), out.at (start), std::min (blockSize, length - start)), kResultOk);
    }

    double rms (const std::vector<float>& samples)
    {
        double sum = 0;
        for (auto s : samples)
            sum += (double) s * s;
        return std::sqrt (sum / (double) samples.size());
    }

    // The largest difference between two channels, sample by sample.
    float largestDifference (const std::vector<float>& a, const std::vector<float>& b)
    {
        float largest = 0.0f;
        for (size_t i = 0; i < a.size(); ++i)
            largest = std::max (largest, std::abs (a[i] - b[i]));
        return largest;
    }
}

TEST (HostBuffers, MonoTrackAskingForStereoInMonoOutPlaysTheLevelledMonoSignal)
{
    constexpr int blockSize = 512, length = 48000;

    // The mono path a host gets when it asks for mono in and out.
    HostChannels monoIn (1, length), monoOut (1, length);
    for (int i = 0; i < length; ++i)
        monoIn.samples[0][(size_t) i] = testSignal (0, i);
    {
        RawVst3Session reference;
        ASSERT_TRUE (reference.isReady());
        ASSERT_EQ (reference.activateMainBuses(), kResultOk);
        ASSERT_EQ (reference.arrange (Speakers::kMono, Speakers::kMono), kResultTrue);
        ASSERT_EQ (reference.setup (48000.0, blockSize), kResultOk);
        ASSERT_EQ (reference.start(), kResultOk);
        run (reference, monoIn, monoOut, blockSize);
    }
    ASSERT_GT (largestDifference (monoIn.samples[0], monoOut.samples[0]), 0.05f); // levelled, not passed through

    // A strict-I/O mono track: stereo in, mono out asked for, the answer never read
    // back, two channels in and out sent, the signal on the left input.
    for (const bool busesFirst : { true, false })
    {
        SCOPED_TRACE (busesFirst ? "buses activated before the arrangement" : "buses activated after it");
        RawVst3Session session;
        ASSERT_TRUE (session.isReady());
        if (busesFirst)
            session.activateMainBuses();
        EXPECT_EQ (session.arrange (Speakers::kStereo, Speakers::kMono), kResultFalse); // refused: not a layout of ours
        if (! busesFirst)
            session.activateMainBuses();
        Vst::SpeakerArrangement in = 0, out = 0; // what a host that asks would read back
        session.processor->getBusArrangement (Vst::kInput, 0, in);
        session.processor->getBusArrangement (Vst::kOutput, 0, out);
        EXPECT_EQ (in, Speakers::kMono);
        EXPECT_EQ (out, Speakers::kMono);
        ASSERT_EQ (session.setup (48000.0, blockSize), kResultOk);
        ASSERT_EQ (session.start(), kResultOk);

        HostChannels hostIn (2, length), hostOut (2, length);
        hostIn.samples[0] = monoIn.samples[0];
        for (auto& channel : hostOut.samples)
            std::fill (channel.begin(), channel.end(), 0.5f); // what the host's buffers held before
        run (session, hostIn, hostOut, blockSize);

        EXPECT_GT (rms (hostOut.samples[0]), 0.1);
        EXPECT_LT (largestDifference (hostOut.samples[0], monoOut.samples[0]), 1.0e-6f);
        EXPECT_EQ (rms (hostOut.samples[1]), 0.0); // the channel beyond the arrangement is silent
    }
}

TEST (HostBuffers, BlockLongerThanPreparedIsProcessedAsPreparedBlocksWould)
{
    constexpr int prepared = 64;
    const int lengths[] = { 65, 1000, 4096 }; // a sample over, pieces with a short last one, many pieces

    for (const int length : lengths)
    {
        SCOPED_TRACE (length);
        HostChannels in (2, length);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                in.samples[(size_t) c][(size_t) i] = testSignal (c, i);

        HostChannels expected (2, length), actual (2, length);
        for (auto* out : { &expected, &actual })
        {
            RawVst3Session session;
            ASSERT_TRUE (session.isReady());
            ASSERT_EQ (session.activateMainBuses(), kResultOk);
            ASSERT_EQ (session.setup (48000.0, prepared), kResultOk);
            ASSERT_EQ (session.start(), kResultOk);
            run (session, in, *out, out == &expected ? prepared : length);
        }

        for (int c = 0; c < 2; ++c)
        {
            EXPECT_GT (rms (actual.samples[(size_t) c]), 0.1);
            EXPECT_EQ (largestDifference (actual.samples[(size_t) c], expected.samples[(size_t) c]), 0.0f) << "channel " << c;
        }
    }
}
