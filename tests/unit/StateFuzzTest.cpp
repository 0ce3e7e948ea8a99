/*
 * Mutates a known-good host state block and a known-good user preset file with a seeded
 * juce::Random, then feeds each result to setStateInformation or loadUserPreset. Before every
 * host-state run, establishSentinel leaves both A/B slots full. A run that still has a filled
 * active slot afterwards is counted as refused and must match the sentinel snapshot exactly.
 * Preset runs use loadUserPreset's return value to tell refusal instead. Accepted runs must keep
 * every parameter in range, and HostRecorder counts any out-of-range value reported to the host.
 */
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

using namespace PresetTestSupport;

// Seeded, reproducible mutation runs over the two readers of outside data: the
// host state block and user preset files. Any outcome is allowed but a crash,
// a parameter outside its range, or a refused input that changed something.
namespace
{
    // Fixed and printed at the end, so a failing run number can be reproduced.
    constexpr juce::int64 seed = 0x0a7a51c0;
    constexpr int hostStateRuns = 20000;
    constexpr int presetFileRuns = 3000;

    // Covers empty text, integers inside and outside the ranges, fractions, non-finite and
    // overflowing floats, non-numbers and tag names, so parsing and clamping both get exercised.
    const char* const valueTokens[] = { "", "0", "1", "-1", "99", "-5", "7", "0.5", "12.75", "nan", "-nan", "inf",
                                        "-inf", "1e39", "-1e39", "1e308", "abc", "2147483647", "0x10", " 3 ",
                                        "&amp;", "true", "PARAMS", "AB_SLOT" };

    juce::String randomToken (juce::Random& random)
    {
        // nextInt (n) returns 0 to n - 1, so every token can be drawn.
        return valueTokens[random.nextInt ((int) std::size (valueTokens))];
    }

    // Replaces one quoted attribute value, or one tag name, with a token.
    juce::String mutateStructure (juce::String text, juce::Random& random)
    {
        // One to four replacements per call.
        const int attempts = 1 + random.nextInt (4);
        for (int a = 0; a < attempts; ++a)
        {
            // Searches from a random position for the next quote, which may be a closing one, so
            // text between two attributes can be replaced too; jmax keeps nextInt's bound at least
            // 1 for empty text.
            const auto quote = text.indexOfChar (random.nextInt (juce::jmax (1, text.length())), '"');
            // No quote lies after the start, or the quote has no partner: this attempt is skipped.
            if (quote < 0)
                continue;
            const auto end = text.indexOfChar (quote + 1, '"');
            if (end < 0)
                continue;
            // substring (end) starts at the closing quote, so both quotes stay and only what lies
            // between them changes.
            text = text.substring (0, quote + 1) + randomToken (random) + text.substring (end);
        }
        // One time in eight, every AB_SLOT tag is renamed, either to lower case or to PARAMS.
        if (random.nextInt (8) == 0)
            text = text.replace ("AB_SLOT", random.nextBool() ? "ab_slot" : "PARAMS");
        // Only opening tags match, so closing tags keep "PARAMS" and the XML no longer nests
        // correctly.
        if (random.nextInt (8) == 0)
            text = text.replace ("<PARAMS", "<params");
        return text;
    }

    void flipBits (juce::MemoryBlock& block, juce::Random& random, size_t from, int flips)
    {
        // Does nothing when from is at or past the end, for example when a block is shorter than
        // its eight-byte header.
        if (block.getSize() <= from)
            return;
        for (int i = 0; i < flips; ++i)
        {
            // Picks an index in [from, size) and toggles one bit of that byte; a later flip can
            // undo an earlier one.
            const auto index = from + (size_t) random.nextInt ((int) (block.getSize() - from));
            static_cast<juce::uint8*> (block.getData())[index] ^= (juce::uint8) (1u << random.nextInt (8));
        }
    }

    juce::MemoryBlock randomBytes (juce::Random& random, int size)
    {
        juce::MemoryBlock block ((size_t) size);
        random.fillBitsRandomly (block.getData(), block.getSize());
        return block;
    }

    // Builds text into the same layout as base: a four-byte header word, the UTF-8 byte count, the
    // bytes and a trailing zero. baseText is taken from offset 8 and drops the last byte for this
    // reason.
    juce::MemoryBlock wrap (const juce::String& text)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        out.writeInt (0x21324356);
        out.writeInt ((int) text.getNumBytesAsUTF8());
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        out.writeByte (0);
        // Flushes so that block holds every byte before it is returned.
        out.flush();
        return block;
    }

    // Picks one of nine mutations with equal odds: truncation, bit flips anywhere, flips plus a
    // cut to at most 12 bytes, a random length word, flips in the text only, text mutations
    // rewrapped with or without header flips, raw random bytes, and random bytes behind a real
    // header word.
    juce::MemoryBlock mutateBlock (const juce::MemoryBlock& base, const juce::String& baseText, juce::Random& random)
    {
        auto block = base;
        switch (random.nextInt (9))
        {
            case 0: block.setSize ((size_t) random.nextInt ((int) base.getSize() + 1)); break;
            case 1: flipBits (block, random, 0, 1 + random.nextInt (8)); break;
            case 2: flipBits (block, random, 0, 1 + random.nextInt (3)); block.setSize (juce::jmin (block.getSize(), (size_t) 12)); break;
            // Overwrites bytes 4 to 7, the byte count, so the stated size disagrees with the data;
            // base is longer than eight bytes.
            case 3: static_cast<juce::uint32*> (block.getData())[1] = (juce::uint32) random.nextInt(); break;
            case 4: flipBits (block, random, 8, 1 + random.nextInt (32)); break;
            case 5: return wrap (mutateStructure (baseText, random));
            case 6: { auto b = wrap (mutateStructure (baseText, random)); flipBits (b, random, 8, 1 + random.nextInt (4)); return b; }
            case 7: return randomBytes (random, random.nextInt (64));
            default:
            {
                auto b = randomBytes (random, 8 + random.nextInt (256));
                // Stored little-endian, as writeInt does in wrap, so the block starts like a real
                // one and only the rest is random.
                static_cast<juce::uint32*> (b.getData())[0] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x21324356);
                return b;
            }
        }
        return block;
    }

    juce::String mutateFileText (const juce::String& base, juce::Random& random)
    {
        switch (random.nextInt (5))
        {
            // The + 1 lets the cut keep the whole text.
            case 0: return base.substring (0, random.nextInt (base.length() + 1));
            case 1: return mutateStructure (base, random);
            case 2:
            {
                juce::MemoryBlock bytes (base.toRawUTF8(), base.getNumBytesAsUTF8());
                flipBits (bytes, random, 0, 1 + random.nextInt (16));
                // Flipped bytes can form invalid UTF-8, which fromUTF8 has to convert anyway.
                return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
            }
            // The cut is bounded by base's length, not the mutated text's, so a longer mutation
            // may stay whole.
            case 3: return mutateStructure (base, random).substring (0, random.nextInt (base.length() + 1));
            default:
            {
                const auto bytes = randomBytes (random, random.nextInt (200));
                return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
            }
        }
    }

    // A state whose slots are both full: no accepted restore can leave it so,
    // since a restore empties the active slot.
    void establishSentinel (OrvantaAudioProcessor& processor, const juce::MemoryBlock& base)
    {
        processor.setStateInformation (base.getData(), (int) base.getSize());
        // 1 - activeABSlot moves to the other slot, storing the restored sound in the slot left
        // behind.
        processor.setABSlot (1 - processor.activeABSlot);
        // A name and flag that no accepted restore of base produces, so any change to them shows
        // in the snapshot.
        setUserPresetName (processor, "sentinel");
        processor.presetModified = true;
    }
}

TEST (StateFuzz, MangledHostStateBlocks)
{
    OrvantaAudioProcessor processor;
    // Sets a program, meterMode, slot B, an edited gain and a preset name, so base carries each of
    // them.
    processor.setCurrentProgram (10);
    setPlain (processor, "meterMode", 1.0f);
    processor.setABSlot (1);
    setPlain (processor, "gain", 4.0f);
    setUserPresetName (processor, "Base");
    juce::MemoryBlock base;
    processor.getStateInformation (base);
    // The text of base without its eight-byte header and trailing zero, as wrap lays it out.
    const auto baseText = juce::String::fromUTF8 (static_cast<const char*> (base.getData()) + 8, (int) base.getSize() - 9);

    HostRecorder host (processor);
    juce::Random random (seed);
    establishSentinel (processor, base);
    auto sentinel = Snapshot::of (processor);
    int accepted = 0, refused = 0;

    for (int run = 0; run < hostStateRuns; ++run)
    {
        const auto block = mutateBlock (base, baseText, random);
        // An exact-size copy, so a read past the end is a read past the allocation.
        std::vector<char> data (static_cast<const char*> (block.getData()),
                                static_cast<const char*> (block.getData()) + block.getSize());
        processor.setStateInformation (data.data(), (int) data.size());

        // An accepted restore empties the active slot, so a filled slot marks a refusal; the
        // snapshot must then show that nothing changed.
        if (processor.abSlots[processor.activeABSlot].isValid())
        {
            ++refused;
            ASSERT_TRUE (Snapshot::of (processor) == sentinel) << "run " << run;
            continue;
        }

        ++accepted;
        juce::String problem;
        ASSERT_TRUE (parametersInRange (processor, problem)) << "run " << run << ": " << problem;
        // The program index must stay between 0 and 12 whatever the block held.
        ASSERT_TRUE (processor.getCurrentProgram() >= 0 && processor.getCurrentProgram() <= 12) << "run " << run;
        ASSERT_TRUE (processor.activeABSlot == 0 || processor.activeABSlot == 1) << "run " << run;

        // An accepted restore replaced the sentinel, so it is set up again before the next run.
        establishSentinel (processor, base);
        sentinel = Snapshot::of (processor);
    }

    EXPECT_EQ (host.valuesOutOfRange, 0);
    EXPECT_GT (accepted, hostStateRuns / 20); // both roads are taken often
    EXPECT_GT (refused, hostStateRuns / 20);
    std::cout << "host state blocks: " << hostStateRuns << " runs, " << accepted << " accepted, " << refused
              << " refused (seed " << seed << ")" << std::endl;
}

TEST (StateFuzz, MangledPresetFiles)
{
    TemporaryFolder documents;
    OrvantaAudioProcessor processor;
    processor.documentsFolderOverride = documents.folder;
    processor.setABSlot (1);
    // Scrambled values give the saved preset non-default contents for the mutations to damage.
    scrambleParameters (processor);
    ASSERT_TRUE (processor.saveUserPreset ("fuzz"));
    const auto file = processor.getUserPresetFile ("fuzz");
    const auto baseText = file.loadFileAsString();

    HostRecorder host (processor);
    // seed + 1 gives this test its own stream, which is reported the same way.
    juce::Random random (seed + 1);
    int accepted = 0, refused = 0;

    for (int run = 0; run < presetFileRuns; ++run)
    {
        // Reset on every run, because an accepted load renames the preset and clears the flag.
        setUserPresetName (processor, "sentinel");
        processor.presetModified = true;
        const auto before = Snapshot::of (processor);

        const auto text = mutateFileText (baseText, random);
        {
            // A new file each time: truncating or replacing one makes the file
            // system flush it to disk, which costs more than the whole test.
            file.deleteFile();
            std::ofstream out (file.getFullPathName().toStdString(), std::ios::binary | std::ios::trunc);
            out.write (text.toRawUTF8(), (std::streamsize) text.getNumBytesAsUTF8());
            ASSERT_TRUE (out.good());
        }

        if (! processor.loadUserPreset (file))
        {
            ++refused;
            ASSERT_TRUE (Snapshot::of (processor) == before) << "run " << run;
            continue;
        }

        ++accepted;
        juce::String problem;
        ASSERT_TRUE (parametersInRange (processor, problem)) << "run " << run << ": " << problem;
        // The name must be the file's name, "fuzz", whatever the text held.
        ASSERT_EQ (userPresetName (processor), "fuzz");
        ASSERT_FALSE (processor.presetModified.load());
        // Loading a preset keeps the active slot and meterMode; meterMode is compared with its
        // entry in the snapshot's plain values.
        ASSERT_EQ (processor.activeABSlot, before.activeSlot);
        ASSERT_EQ (plainValue (processor, "meterMode"), before.plain[meterModeIndex]);
    }

    EXPECT_EQ (host.valuesOutOfRange, 0);
    EXPECT_GT (accepted, presetFileRuns / 20);
    EXPECT_GT (refused, presetFileRuns / 20);
    std::cout << "preset files: " << presetFileRuns << " runs, " << accepted << " accepted, " << refused
              << " refused (seed " << seed + 1 << ")" << std::endl;
}
