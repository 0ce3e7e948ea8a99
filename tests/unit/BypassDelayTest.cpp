#include "engine/BypassDelay.h"

#include <gtest/gtest.h>

// Whichever way blocks of any size pass (bypassed through the delay, or played
// by the processor and only remembered), every bypassed sample is the input
// exactly `delay` samples earlier on one continuous timeline.
TEST (BypassDelay, BypassedSamplesAreTheInputDelayedAcrossAnyMixOfBlocks)
{
    juce::Random random (99);
    for (int delay : { 0, 1, 3, 4, 7 })
    {
        SCOPED_TRACE ("delay " + juce::String (delay));
        BypassDelay line;
        line.prepare (delay);
        EXPECT_EQ (line.getDelay(), delay);

        std::vector<float> timeline[2]; // every input sample so far, per channel
        bool wasBypassed = false;
        for (int block = 0; block < 400; ++block)
        {
            const int length = random.nextInt (12); // 0 and lengths on both sides of the delay
            const bool bypassed = random.nextBool();
            juce::AudioBuffer<float> buffer (2, std::max (1, length));
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < length; ++i)
                {
                    buffer.setSample (c, i, random.nextFloat() - 0.5f);
                    timeline[c].push_back (buffer.getSample (c, i));
                }

            if (! bypassed)
            {
                line.remember (buffer, 2, length);
                wasBypassed = false;
                continue;
            }

            EXPECT_EQ (line.process (buffer, 2, length), ! wasBypassed) << "block " << block;
            wasBypassed = true;
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < length; ++i)
                {
                    const auto t = timeline[c].size() - (size_t) length + (size_t) i;
                    const float expected = t >= (size_t) delay ? timeline[c][t - (size_t) delay] : 0.0f;
                    ASSERT_EQ (buffer.getSample (c, i), expected) << "block " << block << ", channel " << c;
                }
        }
    }
}
