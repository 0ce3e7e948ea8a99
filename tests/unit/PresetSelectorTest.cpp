/*
 * Drives the preset selector against a real processor through the fixture, checking its displayed
 * text, repaint count, stepping order, mouse handling, menu contents and menu results. The helpers
 * flatten a juce::PopupMenu into a vector of MenuEntry records, so tests can assert headers, ids,
 * text and ticks without opening the menu. Each test first sets processor state. It then calls
 * refresh, step, mouseUp, buildPresetMenu or handlePresetMenuResult on the selector. Finally it
 * reads back getDisplayText, the processor's program and parameters, the preset folder and the
 * fixture's repaint counter. The assertions use menu ids 1 to 13 for factory programs and ids from
 * 1000 for user files.
 */
#include "PresetSelectorFixture.h"

#include <vector>

namespace
{
    // A flat, comparable record of one menu row; id and ticked are filled only for items, text
    // only for headers and items.
    struct MenuEntry
    {
        enum Kind { header, separator, item } kind;
        int id = 0;
        juce::String text;
        bool ticked = false;
    };

    // Walks the menu's rows in display order and sorts each into a kind: section headers are
    // tested before separators, and every other row becomes an item carrying its itemID and tick
    // state.
    std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
    {
        std::vector<MenuEntry> entries;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSectionHeader)
                entries.push_back ({ MenuEntry::header, 0, item.text, false });
            else if (item.isSeparator)
                entries.push_back ({ MenuEntry::separator, 0, {}, false });
            else
                entries.push_back ({ MenuEntry::item, item.itemID, item.text, item.isTicked });
        }

        return entries;
    }

    // Keeps the header texts in menu order, so comparing the result also checks the order of the
    // categories.
    juce::StringArray headersOf (const std::vector<MenuEntry>& entries)
    {
        juce::StringArray headers;

        for (const auto& e : entries)
            if (e.kind == MenuEntry::header)
                headers.add (e.text);

        return headers;
    }

    // Returns the first item with the given id, or nullptr if there is none; headers and
    // separators never match because of the kind test. The pointer points into entries, so the
    // vector must outlive its use.
    const MenuEntry* findItem (const std::vector<MenuEntry>& entries, int id)
    {
        for (const auto& e : entries)
            if (e.kind == MenuEntry::item && e.id == id)
                return &e;

        return nullptr;
    }

    // Builds the string from UTF-8 bytes, so escaped multi-byte literals compare as the same
    // characters the selector produces.
    juce::String utf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }
}

//==============================================================================
TEST_F (PresetSelectorFixture, RefreshRepaintsOnlyWhenWhatItShowsChanges)
{
    EXPECT_EQ (selector->getDisplayText(), "") << "nothing is shown before the first refresh";

    // Applies the change first and only then reads the counter, so any repaints caused inside the
    // change itself are not counted, only those of the following refresh.
    const auto repaintsAfter = [this] (auto&& change)
    {
        change();
        const auto before = repaints->count;
        selector->refresh();
        return repaints->count - before;
    };

    EXPECT_EQ (repaintsAfter ([] {}), 1) << "the first refresh always repaints";
    EXPECT_EQ (selector->getDisplayText(), "Default");
    // A second refresh with nothing changed must not repaint: refresh repaints only when the text
    // it would show differs from what it shows.
    EXPECT_EQ (repaintsAfter ([] {}), 0);

    // A parameter change flags the preset modified, which adds the trailing mark to the name.
    EXPECT_EQ (repaintsAfter ([this] { setParameter ("gain", 3.0f); }), 1);
    EXPECT_EQ (selector->getDisplayText(), "Default *");
    EXPECT_EQ (repaintsAfter ([this] { setParameter ("gain", 4.0f); }), 0) << "still modified: nothing new to show";

    // Selecting factory program 6 clears the modified mark and shows that program's name.
    EXPECT_EQ (repaintsAfter ([this] { processor->selectFactoryPreset (6); }), 1);
    EXPECT_EQ (selector->getDisplayText(), "Broadcast Voice");

    // Saving switches the display from the factory program's name to the user preset's name.
    EXPECT_EQ (repaintsAfter ([this] { ASSERT_TRUE (processor->saveUserPreset ("Voice")); }), 1);
    EXPECT_EQ (selector->getDisplayText(), "Voice");

    // The name is compared case-sensitively.
    EXPECT_EQ (repaintsAfter ([this] {
                   // Takes the processor's name lock and writes the field directly, bypassing
                   // saveUserPreset, so the new name differs from the shown one only in case.
                   const juce::ScopedLock lock (processor->userPresetNameLock);
                   processor->currentUserPresetName = "voice";
               }), 1);
    EXPECT_EQ (selector->getDisplayText(), "voice");
    EXPECT_EQ (repaintsAfter ([] {}), 0);
}

TEST_F (PresetSelectorFixture, SavingAModifiedFactoryProgramShowsTheLegalNameWithoutTheMark)
{
    processor->selectFactoryPreset (2);
    setParameter ("mix", 50.0f);
    selector->refresh();
    EXPECT_EQ (selector->getDisplayText(), "Smooth Leveler *");

    // The requested name has surrounding spaces plus ':' and '?'; the expectation shows the spaces
    // trimmed and those characters dropped, leaving "Vox take2".
    selector->savePreset ("  Vox: take?2  ");

    EXPECT_EQ (selector->getDisplayText(), "Vox take2");
    // The file takes the cleaned name plus the .orvanta extension inside the fixture's preset
    // folder.
    EXPECT_TRUE (presetFolder().getChildFile ("Vox take2.orvanta").existsAsFile());
}

//==============================================================================
// Stepping runs over the 13 factory programs, then the user files in listed order.
TEST_F (PresetSelectorFixture, StepWrapsOverFactoryProgramsWithoutUserPresets)
{
    struct Case { int fromProgram; int delta; int expectedProgram; };

    // Covers both wrap-arounds (0 back to 12, and 12 forward to 0) and plain moves in the middle
    // of the list.
    for (const auto& c : { Case { 0, -1, 12 }, Case { 12, +1, 0 }, Case { 5, +1, 6 }, Case { 5, -1, 4 } })
    {
        processor->selectFactoryPreset (c.fromProgram);
        // Modifying before stepping shows that step loads the target program cleanly and clears
        // the modified flag.
        setParameter ("gain", 7.0f);
        selector->refresh();

        selector->step (c.delta);

        EXPECT_EQ (processor->getCurrentProgram(), c.expectedProgram) << "from " << c.fromProgram << " by " << c.delta;
        EXPECT_FALSE (processor->presetModified.load());
        EXPECT_EQ (selector->getDisplayText(), processor->getProgramName (c.expectedProgram)) << "refreshed at once";
    }
}

TEST_F (PresetSelectorFixture, StepCrossesBetweenFactoryAndUserPresetsBothWays)
{
    // Each file gets a distinct peakReduction (61, 62, 63), so the parameter tells which file each
    // step loaded.
    writePresetFile ("b.orvanta", 61.0f);
    writePresetFile ("A.orvanta", 62.0f);
    writePresetFile ("c.orvanta", 63.0f);

    struct Move { int delta; juce::String expected; float expectedPeakReduction; };

    // Starts from program 12, the last factory program, so the first +1 step leaves the factory
    // list.
    processor->selectFactoryPreset (12);
    selector->refresh();

    // Forward from the last factory program through the user files (A, b, c) and around to "Default".
    for (const auto& m : { Move { +1, "A", 62.0f }, Move { +1, "b", 61.0f }, Move { +1, "c", 63.0f },
                           Move { +1, "Default", 40.0f } })
    {
        selector->step (m.delta);
        EXPECT_EQ (selector->getDisplayText(), m.expected);
        // The values 40 for "Default" and 38 for "Wide Mix (M/S)" come from those factory programs
        // themselves.
        EXPECT_FLOAT_EQ (parameter ("peakReduction"), m.expectedPeakReduction) << m.expected;
    }

    // Backward from "Default" into the last user file, then back into the factory programs.
    for (const auto& m : { Move { -1, "c", 63.0f }, Move { -1, "b", 61.0f }, Move { -1, "A", 62.0f },
                           Move { -1, "Wide Mix (M/S)", 38.0f } })
    {
        selector->step (m.delta);
        EXPECT_EQ (selector->getDisplayText(), m.expected);
        EXPECT_FLOAT_EQ (parameter ("peakReduction"), m.expectedPeakReduction) << m.expected;
    }
}

TEST_F (PresetSelectorFixture, StepFromAUserPresetWhoseFileIsGoneStartsFromTheFactoryProgram)
{
    const auto file = writePresetFile ("Gone.orvanta", 70.0f);
    writePresetFile ("Stays.orvanta", 71.0f);
    // The factory program stays 4 underneath the loaded user preset, and it is where stepping
    // resumes once the file is gone.
    processor->selectFactoryPreset (4);
    ASSERT_TRUE (processor->loadUserPreset (file));
    selector->refresh();
    ASSERT_EQ (selector->getDisplayText(), "Gone");

    // Deleted after refresh, so the display still names "Gone" when step runs; with no file to
    // place it, step moves on from program 4 to 5.
    file.deleteFile();
    selector->step (+1);

    EXPECT_EQ (processor->getCurrentProgram(), 5);
    EXPECT_EQ (selector->getDisplayText(), "Podcast Rider");
}

TEST_F (PresetSelectorFixture, StepOntoAnUnreadableFileChangesNothing)
{
    presetFolder().createDirectory();
    // A preset file whose contents do not parse; it is the next entry after program 12.
    presetFolder().getChildFile ("Broken.orvanta").replaceWithText ("not a preset");
    processor->selectFactoryPreset (12);
    setParameter ("gain", 9.0f);
    selector->refresh();

    // The failed load must leave the modified program in place, its gain of 9 and the modified
    // mark included.
    selector->step (+1);

    EXPECT_EQ (selector->getDisplayText(), "Wide Mix (M/S) *");
    EXPECT_FLOAT_EQ (parameter ("gain"), 9.0f);
}

//==============================================================================
TEST_F (PresetSelectorFixture, MouseUpActsByHorizontalPositionAlone)
{
    using ModalTestSupport::mouseUpAt;

    // Only x decides the outcome. Below 44 steps back (0 wraps to 12), above 466 steps forward (0
    // to 1), and 44 to 466 inclusive opens the menu, whatever y and the button. The pairs
    // 43.9/44.0 and 466.0/466.1 pin both edges.
    struct Case { float x; float y; juce::ModifierKeys mods; int expectedProgram; bool opensMenu; };
    const auto left = juce::ModifierKeys::leftButtonModifier;
    const auto right = juce::ModifierKeys::rightButtonModifier;

    for (const auto& c : { Case { 0.0f, 30.0f, left, 12, false }, Case { 43.9f, 30.0f, left, 12, false },
                           Case { -20.0f, 200.0f, left, 12, false }, Case { 10.0f, 5.0f, right, 12, false },
                           Case { 466.1f, 30.0f, left, 1, false }, Case { 600.0f, -9.0f, right, 1, false },
                           Case { 44.0f, 30.0f, left, 0, true }, Case { 466.0f, 30.0f, right, 0, true },
                           Case { 255.0f, 30.0f, left, 0, true } })
    {
        processor->selectFactoryPreset (0);
        selector->refresh();

        selector->mouseUp (mouseUpAt (*selector, { c.x, c.y }, c.mods));

        EXPECT_EQ (processor->getCurrentProgram(), c.expectedProgram) << "x = " << c.x;
        // dismissAllActiveMenus returns whether any menu was open, so this one call both checks
        // for the menu and closes it before the next case.
        EXPECT_EQ (juce::PopupMenu::dismissAllActiveMenus(), c.opensMenu) << "x = " << c.x;
        // Clears leftover modal state so that one case cannot affect the next.
        ModalTestSupport::closeAllModals();
    }
}

//==============================================================================
TEST_F (PresetSelectorFixture, MenuWithoutUserPresetsListsFactoryProgramsByCategory)
{
    selector->refresh();
    // An empty file list gives the factory-only layout with no user section.
    const auto entries = entriesOf (selector->buildPresetMenu ({}));

    EXPECT_EQ (headersOf (entries), juce::StringArray ({ "VOCALS", "SPEECH", "INSTRUMENTS", "MIX" }));

    ASSERT_EQ (entries.front().kind, MenuEntry::item) << "Default comes first, without a header";
    EXPECT_EQ (entries.front().id, 1);
    EXPECT_EQ (entries.front().text, "Default");
    EXPECT_TRUE (entries.front().ticked);

    // Factory items use id = program index + 1, so the ids run from 1 for program 0 to 13 for
    // program 12.
    for (int id = 1; id <= 13; ++id)
    {
        const auto* item = findItem (entries, id);
        ASSERT_NE (item, nullptr);
        EXPECT_EQ (item->text, processor->getProgramName (id - 1));
        EXPECT_EQ (item->ticked, id == 1);
    }

    // Tail: separator, save, show folder; no delete while a factory program is shown.
    ASSERT_GE (entries.size(), 3u);
    // The last three rows; the ASSERT_GE above keeps this subtraction inside the vector.
    const auto tail = entries.end() - 3;
    EXPECT_EQ (tail[0].kind, MenuEntry::separator);
    EXPECT_EQ (tail[1].id, PresetSelector::savePresetId);
    EXPECT_EQ (tail[1].text, utf8 ("Save preset as\xe2\x80\xa6"));
    EXPECT_EQ (tail[2].id, PresetSelector::showFolderId);
    EXPECT_EQ (tail[2].text, "Show presets folder");
    // Delete is offered only while a user preset is shown.
    EXPECT_EQ (findItem (entries, PresetSelector::deletePresetId), nullptr);
}

TEST_F (PresetSelectorFixture, MenuWithAUserPresetShownTicksOnlyThatPresetAndOffersDelete)
{
    writePresetFile ("Alpha.orvanta", 50.0f);
    const auto beta = writePresetFile ("beta.orvanta", 51.0f);
    // Program 7 is selected before the user preset is loaded, showing that the user preset's tick
    // replaces any factory tick.
    processor->selectFactoryPreset (7);
    ASSERT_TRUE (processor->loadUserPreset (beta));
    selector->refresh();

    // The menu is built from the processor's own listing, the same list handlePresetMenuResult
    // receives later.
    const auto files = processor->getUserPresetFiles();
    const auto entries = entriesOf (selector->buildPresetMenu (files));

    EXPECT_EQ (headersOf (entries).joinIntoString (","), "VOCALS,SPEECH,INSTRUMENTS,MIX,MY PRESETS");

    for (int id = 1; id <= 13; ++id)
        EXPECT_FALSE (findItem (entries, id)->ticked) << "no factory item is ticked while a user preset is shown";

    // User items start at id 1000 and follow the listing order: Alpha is 1000, beta 1001.
    ASSERT_NE (findItem (entries, 1000), nullptr);
    EXPECT_EQ (findItem (entries, 1000)->text, "Alpha");
    EXPECT_FALSE (findItem (entries, 1000)->ticked);
    EXPECT_EQ (findItem (entries, 1001)->text, "beta");
    EXPECT_TRUE (findItem (entries, 1001)->ticked);

    const auto* del = findItem (entries, PresetSelector::deletePresetId);
    ASSERT_NE (del, nullptr);
    // The delete entry's text quotes the name of the user preset that is shown.
    EXPECT_EQ (del->text, utf8 ("Delete \xe2\x80\x9c" "beta\xe2\x80\x9d\xe2\x80\xa6"));
}

//==============================================================================
TEST_F (PresetSelectorFixture, ChoosingAFactoryProgramFromTheMenuSelectsAndRefreshes)
{
    setParameter ("gain", 5.0f);
    selector->refresh();

    // Result 11 maps to factory program index 10, one less than the menu id.
    selector->handlePresetMenuResult (11, {});

    EXPECT_EQ (processor->getCurrentProgram(), 10);
    // peakReduction 75 shows that program 10's values were loaded.
    EXPECT_FLOAT_EQ (parameter ("peakReduction"), 75.0f);
    EXPECT_EQ (selector->getDisplayText(), "Drum Bus Parallel");
}

TEST_F (PresetSelectorFixture, ChoosingAUserPresetLoadsTheFileTheMenuShowed)
{
    writePresetFile ("One.orvanta", 55.0f);
    writePresetFile ("Two.orvanta", 66.0f);
    // Captured before the folder changes, standing for the list the open menu was built from.
    const auto menuFiles = processor->getUserPresetFiles();

    // The folder changes while the menu is open: a new file sorts first.
    writePresetFile ("Aardvark.orvanta", 77.0f);
    setParameter ("peakReduction", 10.0f);

    // Id 1001 is the second file in menuFiles, "Two". Resolving it against a fresh listing
    // (Aardvark, One, Two) would pick "One" instead.
    selector->handlePresetMenuResult (1001, menuFiles);

    EXPECT_EQ (selector->getDisplayText(), "Two");
    EXPECT_FLOAT_EQ (parameter ("peakReduction"), 66.0f);
}

TEST_F (PresetSelectorFixture, DismissedOrUnknownResultsChangeNothing)
{
    writePresetFile ("Only.orvanta", 55.0f);
    const auto menuFiles = processor->getUserPresetFiles();
    processor->selectFactoryPreset (0);
    selector->refresh();
    // Leaves the processor on program 3 while the display still says "Default", so any refresh
    // shows up as "Rap Upfront".
    processor->selectFactoryPreset (3); // not yet taken by refresh

    const auto before = repaints->count;
    // Results 0 and -1 count as a dismissed menu and must not even refresh.
    selector->handlePresetMenuResult (0, menuFiles);
    selector->handlePresetMenuResult (-1, menuFiles);
    EXPECT_EQ (repaints->count, before) << "a dismissed menu does not even refresh";
    EXPECT_EQ (selector->getDisplayText(), "Default");

    // None of these results picks a program or a listed file: 14 is past the 13 factory ids, and
    // 1001 is past the single user file at 1000.
    for (int result : { 14, 999, 1001, 1999, 2003 })
    {
        selector->handlePresetMenuResult (result, menuFiles);
        EXPECT_EQ (processor->getCurrentProgram(), 3) << result;
        EXPECT_EQ (selector->getDisplayText(), "Rap Upfront") << result << " refreshes only";
    }

    // None of the results may leave a dialog open.
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F (PresetSelectorFixture, ShowPresetsFolderCreatesTheFolderAndOpensIt)
{
    // The folder must not exist yet, so the test sees the handler create it.
    ASSERT_FALSE (presetFolder().exists());

    selector->handlePresetMenuResult (PresetSelector::showFolderId, {});

    EXPECT_TRUE (presetFolder().isDirectory());
    // The fixture records each folder the selector asks to open; exactly one request is expected.
    ASSERT_EQ (openedFolders.size(), 1);
    EXPECT_EQ (openedFolders[0], presetFolder());
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << "no message";
}
