#include <gtest/gtest.h>

#include <juce_data_structures/juce_data_structures.h>

// The framework's binary tree and value readers (which the VST3 wrapper uses for
// its private data at the end of every component state) must stop at the end of
// the stream whatever counts the damaged data claims: a count of a few billion
// once looped that many times, growing an array by as many elements.
namespace
{
constexpr int hugeCount = 0x7fffffff;

juce::MemoryBlock treeClaiming (int numProperties, int numChildren)
{
    juce::MemoryOutputStream out;
    out.writeString ("PRIVATE");
    out.writeCompressedInt (numProperties);
    if (numProperties == 0)
        out.writeCompressedInt (numChildren);
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock valueClaiming (int numBytes, juce::uint8 marker, int count)
{
    juce::MemoryOutputStream out;
    out.writeCompressedInt (numBytes);
    out.writeByte ((char) marker);
    out.writeCompressedInt (count);
    out.writeByte (1);
    return out.getMemoryBlock();
}
} // namespace

TEST (DamagedTreeData, CountsBeyondTheStreamEndTheRead)
{
    for (const auto& [properties, children] : { std::pair { hugeCount, 0 }, { 0, hugeCount }, { 1000, 0 }, { 0, 1000 } })
    {
        const auto data = treeClaiming (properties, children);
        const auto tree = juce::ValueTree::readFromData (data.getData(), data.getSize());
        EXPECT_EQ (tree.getNumProperties(), 0) << properties << " properties, " << children << " children claimed";
        EXPECT_EQ (tree.getNumChildren(), 0) << properties << " properties, " << children << " children claimed";
    }
}

TEST (DamagedTreeData, ArraysStopWhereTheStreamEnds)
{
    constexpr juce::uint8 arrayMarker = 7;
    const auto data = valueClaiming (hugeCount, arrayMarker, hugeCount);
    juce::MemoryInputStream stream (data, false);
    const auto value = juce::var::readFromStream (stream);
    ASSERT_TRUE (value.isArray());
    EXPECT_LE (value.size(), (int) data.getSize());
}
