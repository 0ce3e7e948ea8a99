// Counts the heap calls made inside the component's process call, the framework's
// wrapper included: the audio thread must never allocate or free.
#include "CountingAllocator.h"
#include "RawVst3Session.h"

#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    using namespace Steinberg;
    namespace Speakers = Vst::SpeakerArr;

    // One point for one parameter at the start of the block, as a host sends automation.
    struct OnePoint : Vst::IParamValueQueue
    {
        // The test sets these: the id once per case, and the value before each block.
        Vst::ParamID id = 0;
        Vst::ParamValue value = 0;

        Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        int32 PLUGIN_API getPointCount() override { return 1; }
        tresult PLUGIN_API getPoint (int32 index, int32& offset, Vst::ParamValue& result) override
        {
            // Only index 0 exists, matching the single point that getPointCount reports, always at
            // sample offset 0.
            if (index != 0)
                return kResultFalse;
            offset = 0;
            result = value;
            return kResultTrue;
        }
        tresult PLUGIN_API addPoint (int32, Vst::ParamValue, int32&) override { return kResultFalse; }
        tresult PLUGIN_API queryInterface (const TUID, void** object) override { *object = nullptr; return kNoInterface; }
        // Reference counting does nothing because both objects live on the test's stack longer
        // than any process call.
        uint32 PLUGIN_API addRef() override { return 1; }
        uint32 PLUGIN_API release() override { return 1; }
    };

    struct OneChange : Vst::IParameterChanges
    {
        OnePoint point;

        int32 PLUGIN_API getParameterCount() override { return 1; }
        // The single queue is the embedded point; any other index yields null.
        Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override { return index == 0 ? &point : nullptr; }
        Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID&, int32&) override { return nullptr; }
        tresult PLUGIN_API queryInterface (const TUID, void** object) override { *object = nullptr; return kNoInterface; }
        uint32 PLUGIN_API addRef() override { return 1; }
        uint32 PLUGIN_API release() override { return 1; }
    };

    // The wrapper's parameter ids: a hash of the processor's parameter id, and 'byps'.
    Vst::ParamID peakReductionId() { return (Vst::ParamID) juce::String ("peakReduction").hashCode() & 0x7fffffffu; }
    constexpr Vst::ParamID bypassId = 0x62797073;

    // none passes no parameter changes. automation sends a new peak-reduction value every block.
    // bypass sends 1.0 to the bypass id every block.
    enum class Change { none, automation, bypass };

    struct Case
    {
        const char* name;
        Vst::SpeakerArrangement in, out;
        // hostIn and hostOut are the buffer counts actually passed. prepared is the maximum block
        // size given to setup, and block is the size of each process call.
        int hostIn, hostOut, prepared, block;
        Change change;
    };
}

TEST (ProcessHeap, ProcessMakesNoHeapCalls)
{
    // The refused case still passes two output buffers. The last two cases run 1000-sample blocks
    // after preparing for 128, and 7-sample blocks.
    const Case cases[] = {
        { "stereo",                        Speakers::kStereo, Speakers::kStereo, 2, 2, 512, 512, Change::none },
        { "mono",                          Speakers::kMono,   Speakers::kMono,   1, 1, 512, 512, Change::none },
        { "mono in, stereo out",           Speakers::kMono,   Speakers::kStereo, 1, 2, 512, 512, Change::none },
        { "stereo in, mono out refused",   Speakers::kStereo, Speakers::kMono,   2, 2, 512, 512, Change::none },
        { "automation in every block",     Speakers::kStereo, Speakers::kStereo, 2, 2, 512, 512, Change::automation },
        { "bypassed",                      Speakers::kStereo, Speakers::kStereo, 2, 2, 512, 512, Change::bypass },
        { "blocks longer than prepared",   Speakers::kStereo, Speakers::kStereo, 2, 2, 128, 1000, Change::none },
        { "short blocks",                  Speakers::kStereo, Speakers::kStereo, 2, 2, 512, 7, Change::none },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new session per case keeps one case's arrangement and state from reaching the next.
        RawVst3Session session;
        ASSERT_TRUE (session.isReady());
        session.activateMainBuses();
        session.arrange (c.in, c.out);
        ASSERT_EQ (session.setup (48000.0, c.prepared), kResultOk);
        ASSERT_EQ (session.start(), kResultOk);

        // Buffers and pointer lists are built before counting starts, so their own allocations are
        // never counted.
        std::vector<std::vector<float>> in ((size_t) c.hostIn, std::vector<float> ((size_t) c.block)),
                                        out ((size_t) c.hostOut, std::vector<float> ((size_t) c.block));
        std::vector<float*> inPointers, outPointers;
        for (auto& channel : in)
            inPointers.push_back (channel.data());
        for (auto& channel : out)
            outPointers.push_back (channel.data());

        OneChange change;
        change.point.id = c.change == Change::bypass ? bypassId : peakReductionId();

        const auto before = HeapCallCounter::total();
        for (int block = 0; block < 50; ++block)
        {
            // The sine continues across blocks: with 512-sample blocks, block 2 starts at sample
            // 1024.
            for (auto& channel : in)
                for (size_t i = 0; i < channel.size(); ++i)
                    channel[i] = 0.5f * std::sin (0.05f * (float) (block * c.block + (int) i));
            // Automation rises from 0.2 by 0.01 per block and reaches 0.69 on block 49, so every
            // block carries a new value.
            change.point.value = c.change == Change::bypass ? 1.0 : 0.2 + 0.01 * block;

            tresult result;
            {
                // The counter covers the process call alone; filling the buffers and the assertion
                // fall outside it.
                const HeapCallCounter counting;
                result = session.process (inPointers, outPointers, c.block, c.change == Change::none ? nullptr : &change);
            }
            ASSERT_EQ (result, kResultOk);
        }
        // Only calls on this thread are counted, since only this thread holds a counter.
        EXPECT_EQ (HeapCallCounter::total() - before, 0);

        float largest = 0.0f;
        for (auto s : out[0])
            largest = std::max (largest, std::abs (s));
        EXPECT_GT (largest, 0.01f); // the blocks were processed, not skipped
    }
}
