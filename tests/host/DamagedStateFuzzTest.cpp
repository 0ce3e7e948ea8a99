// Damaged projects through the framework's own hosting: component states mutated
// and made up, fed to a hosted instance. Nothing may crash (the sanitizer build
// runs this too), every parameter stays within its range, and audio still flows.
#include "ComponentState.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <map>

namespace
{
    constexpr char trailerMagic[] = "JUCEPrivateData";
    constexpr size_t magicSize = sizeof (trailerMagic) - 1;

    // A component state: the processor's block, then the wrapper's trailer (a zero
    // word, the private data, its 64-bit length, the magic).
    struct ComponentLayout
    {
        explicit ComponentLayout (const juce::MemoryBlock& state) : size (state.getSize())
        {
            lengthField = size - magicSize - 8;
            juce::uint64 privateSize = 0;
            std::memcpy (&privateSize, static_cast<const char*> (state.getData()) + lengthField, 8);
            privateStart = lengthField - (size_t) privateSize;
        }

        size_t size, lengthField, privateStart;
    };

    juce::MemoryBlock withLength (juce::MemoryBlock state, size_t fieldOffset, juce::uint64 length)
    {
        std::memcpy (static_cast<char*> (state.getData()) + fieldOffset, &length, 8);
        return state;
    }

    juce::MemoryBlock randomBytes (juce::Random& random, int size)
    {
        juce::MemoryBlock block ((size_t) size);
        for (size_t i = 0; i < block.getSize(); ++i)
            block[i] = (char) random.nextInt (256);
        return block;
    }

    // One random damage of a whole state: flipped bytes, a cut, a byte inserted or
    // removed, or a stretch repeated.
    juce::MemoryBlock mutated (juce::Random& random, juce::MemoryBlock state)
    {
        const auto size = (int) state.getSize();
        switch (random.nextInt (5))
        {
            case 0:
                for (int n = 1 + random.nextInt (8); --n >= 0;)
                    state[(size_t) random.nextInt (size)] = (char) random.nextInt (256);
                break;
            case 1:
                state.setSize ((size_t) random.nextInt (size));
                break;
            case 2:
            {
                const char byte = (char) random.nextInt (256);
                state.insert (&byte, 1, (size_t) random.nextInt (size + 1));
                break;
            }
            case 3:
                state.removeSection ((size_t) random.nextInt (size), 1);
                break;
            default:
            {
                const auto start = random.nextInt (size), length = 1 + random.nextInt (64);
                const juce::MemoryBlock stretch (static_cast<const char*> (state.getData()) + start,
                                                 (size_t) std::min (length, size - start));
                state.insert (stretch.getData(), stretch.getSize(), (size_t) random.nextInt (size + 1));
                break;
            }
        }
        return state;
    }

    ::testing::AssertionResult parametersInRange (juce::AudioPluginInstance& plugin)
    {
        for (auto* parameter : plugin.getParameters())
        {
            const auto value = parameter->getValue();
            if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
                return ::testing::AssertionFailure() << parameter->getName (64) << " = " << value;
        }
        return ::testing::AssertionSuccess();
    }
}

TEST (DamagedStates, NoComponentStateCrashesTheHostOrLeavesAParameterOutOfRange)
{
    auto plugin = HostedPlugin::create();
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);

    // Values off their defaults, and the wrapper's bypass on so that its trailer
    // carries a value.
    for (const auto& [name, value] : { std::pair { "Peak Reduction", 0.7f }, { "Gain", 0.6f }, { "Mix", 0.5f } })
        HostedPlugin::findParameter (*plugin, name)->setValueNotifyingHost (value);
    HostedPlugin::findParameter (*plugin, "Bypass")->setValueNotifyingHost (1.0f);
    HostedPlugin::pumpMessages();
    juce::MemoryBlock hostState;
    plugin->getStateInformation (hostState);
    const auto valid = componentState (hostState);
    ASSERT_GT (valid.getSize(), 64u);
    ASSERT_EQ (std::memcmp (static_cast<const char*> (valid.getData()) + valid.getSize() - magicSize, trailerMagic, magicSize), 0);
    const ComponentLayout layout (valid);
    ASSERT_LT (layout.privateStart, layout.lengthField);

    std::map<juce::String, int> fed;
    auto feed = [&] (const char* kind, const juce::MemoryBlock& damaged)
    {
        const auto damagedHostState = withComponentState (hostState, damaged);
        plugin->setStateInformation (damagedHostState.getData(), (int) damagedHostState.getSize());
        ++fed[kind];
        return parametersInRange (*plugin);
    };

    juce::Random random (0x0f7a);

    // The trailer's length field alone: the edges of the block, the edges of an int,
    // values with the top bit set, and random ones.
    const juce::uint64 size = valid.getSize(), privateSize = layout.lengthField - layout.privateStart;
    std::vector<juce::uint64> lengths { 0, 1, 8, privateSize - 1, privateSize + 1, privateSize + 8, privateSize + 9,
                                        layout.lengthField - 1, layout.lengthField, layout.lengthField + 1, size, size + 1,
                                        0x7fffffffull, 0x80000000ull, 0xffffffffull, 0x100000000ull, 0x100000000ull + privateSize,
                                        0x7fffffffffffffffull, 0x8000000000000000ull, ~0ull, ~0ull - privateSize };
    for (int i = 0; i < 200; ++i)
        lengths.push_back (i % 2 == 0 ? (juce::uint64) random.nextInt64() : (juce::uint64) random.nextInt ((int) size * 2));
    for (const auto length : lengths)
        ASSERT_TRUE (feed ("length field", withLength (valid, layout.lengthField, length))) << "length " << length;

    // Every byte of the private data set to values that turn its counts and sizes
    // into large, negative or multi-byte ones.
    for (auto at = layout.privateStart; at < layout.lengthField; ++at)
        for (const int value : { 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x07, 0x08, 0x7f, 0x80, 0x81, 0x84, 0xfe, 0xff })
        {
            auto damaged = valid;
            damaged[at] = (char) value;
            ASSERT_TRUE (feed ("private data bytes", damaged)) << "byte " << at << " = " << value;
        }

    // The trailer's contents: the private data, the length and the magic, a few bytes at a time.
    for (int i = 0; i < 600; ++i)
    {
        auto damaged = valid;
        for (int n = 1 + random.nextInt (4); --n >= 0;)
            damaged[layout.privateStart + (size_t) random.nextInt ((int) (size - layout.privateStart))] = (char) random.nextInt (256);
        ASSERT_TRUE (feed ("trailer bytes", damaged)) << "round " << i;
    }

    // The whole state damaged, again and again on top of earlier damage.
    for (int i = 0; i < 1500; ++i)
    {
        auto damaged = mutated (random, valid);
        for (int more = random.nextInt (3); --more >= 0 && damaged.getSize() > 0;)
            damaged = mutated (random, damaged);
        if (damaged.getSize() > 0)
        {
            ASSERT_TRUE (feed ("whole state", damaged)) << "round " << i;
        }
    }

    // Made-up states: random bytes; random bytes under a valid trailer's magic with a
    // random length; the processor's header over random bytes.
    for (int i = 0; i < 400; ++i)
    {
        auto made = randomBytes (random, 1 + random.nextInt (2048));
        if (i % 3 == 1)
        {
            made.append (&valid[layout.lengthField], 8 + magicSize);
            const auto length = i % 2 == 0 ? (juce::uint64) random.nextInt64() : (juce::uint64) random.nextInt ((int) made.getSize() * 2);
            made = withLength (made, made.getSize() - magicSize - 8, length);
        }
        else if (i % 3 == 2)
        {
            made.copyFrom (valid.getData(), 0, std::min ((size_t) 8, made.getSize()));
        }
        ASSERT_TRUE (feed ("made up", made)) << "round " << i;
    }

    for (const auto& [kind, count] : fed)
        std::cout << "[ fed      ] " << count << " states, " << kind << std::endl;

    // Still the same plug-in: the valid state restores and audio is finite.
    plugin->setStateInformation (hostState.getData(), (int) hostState.getSize());
    EXPECT_NEAR (HostedPlugin::findParameter (*plugin, "Gain")->getValue(), 0.6f, 1.0e-6f);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int i = 0; i < 512; ++i)
        for (int c = 0; c < 2; ++c)
            buffer.setSample (c, i, 0.5f * std::sin ((float) i * 0.1f));
    plugin->processBlock (buffer, midi);
    for (int i = 0; i < 512; ++i)
        ASSERT_TRUE (std::isfinite (buffer.getSample (0, i)) && std::isfinite (buffer.getSample (1, i)));
}
