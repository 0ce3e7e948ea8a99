/*
 * Exercises the processor's user preset functions: the folder, the mapping from name to file,
 * save, load and listing. Each test gets a fresh processor whose documentsFolderOverride points at
 * a temporary folder, so every file lands there and everythingOnDisk can list it all. Helpers from
 * PresetTestSupport set and read plain parameter values and the preset name, and take a Snapshot
 * of processor state for before-and-after comparisons. Save is expected to clear presetModified
 * and adopt the name. Load restores parameters except meterMode and keeps the current program. A
 * refusal or failure changes nothing.
 */
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

using namespace PresetTestSupport;

namespace
{
    struct UserPresets : testing::Test
    {
        // Set before any preset call, so getUserPresetFolder resolves under the temporary folder
        // instead of the real documents folder.
        UserPresets() { processor.documentsFolderOverride = documents.folder; }

        juce::File folder() const { return processor.getUserPresetFolder(); }

        // Writes raw text straight into the preset folder, bypassing saveUserPreset, so load tests
        // can feed hand-made or damaged files.
        juce::File writePreset (const juce::String& fileName, const juce::String& text)
        {
            folder().createDirectory();
            auto file = folder().getChildFile (fileName);
            EXPECT_TRUE (file.replaceWithText (text));
            return file;
        }

        // Every file below the temporary documents folder, relative to it.
        juce::StringArray everythingOnDisk() const
        {
            juce::StringArray paths;
            // Recursive and including folders, so stray directories show up as well as files.
            for (const auto& f : documents.folder.findChildFiles (juce::File::findFilesAndDirectories, true))
                paths.add (f.getRelativePathFrom (documents.folder));
            // Sorted case-sensitively so the expected lists can be written in a fixed order.
            paths.sort (false);
            return paths;
        }

        TemporaryFolder documents;
        OrvantaAudioProcessor processor;
    };
}

TEST_F (UserPresets, FolderLiesUnderTheDocumentsFolder)
{
    // The override changes only the base folder; the relative path below it matches that of a
    // processor without one.
    EXPECT_EQ (folder(), documents.folder.getChildFile ("Mirt Audio").getChildFile ("Orvanta").getChildFile ("Presets"));

    OrvantaAudioProcessor plain;
    EXPECT_EQ (plain.getUserPresetFolder(),
               juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                   .getChildFile ("Mirt Audio/Orvanta/Presets"));
}

TEST_F (UserPresets, SaveWritesTheFileAndLoadBringsItBack)
{
    processor.setCurrentProgram (3);
    scrambleParameters (processor);
    setPlain (processor, "meterMode", 1.0f);
    const auto saved = plainValues (processor);

    // The surrounding spaces and the tab are trimmed, so both the stored name and the file name
    // are "My Take".
    ASSERT_TRUE (processor.saveUserPreset ("  My Take\t"));
    EXPECT_FALSE (processor.presetModified.load());
    EXPECT_EQ (userPresetName (processor), "My Take");
    // Saving leaves the current program as it was.
    EXPECT_EQ (processor.getCurrentProgram(), 3);

    const auto file = folder().getChildFile ("My Take.orvanta");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (everythingOnDisk(), juce::StringArray ({ "Mirt Audio", "Mirt Audio/Orvanta",
                                                        "Mirt Audio/Orvanta/Presets",
                                                        "Mirt Audio/Orvanta/Presets/My Take.orvanta" }));

    // The framework's default text format: declaration, CRLF lines, "presetName"
    // and "version" after whatever the live root carries, every parameter inside.
    const auto text = file.loadFileAsString();
    // The root's attributes come out as presetName, then version, and each line ends in CRLF.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMS presetName=\"My Take\" version=\"0.9.1\">\r\n"))
        << text;
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    // One child per parameter, meterMode included even though load ignores it.
    EXPECT_EQ (xml->getNumChildElements(), numParameters);
    EXPECT_NE (xml->getChildByAttribute ("id", "meterMode"), nullptr);

    // Load after everything moved: all back but "meterMode"; the program stays.
    setPlain (processor, "gain", 25.0f);
    setPlain (processor, "meterMode", 2.0f);
    processor.setCurrentProgram (7);
    ASSERT_TRUE (processor.loadUserPreset (file));

    auto expected = saved;
    // meterMode keeps the 2.0 set after the save; every other value returns to its saved one.
    expected[meterModeIndex] = 2.0f;
    EXPECT_EQ (plainValues (processor), expected);
    EXPECT_EQ (userPresetName (processor), "My Take");
    EXPECT_FALSE (processor.presetModified.load());
    // The program set to 7 just before the load stays 7.
    EXPECT_EQ (processor.getCurrentProgram(), 7);
}

// Names reach the disk only through the legal-file-name rule, and always inside
// the preset folder, whatever they hold.
TEST_F (UserPresets, NamesBecomeLegalFileNamesInsideTheFolder)
{
    struct Case { const char* name; const char* fileName; };
    // Each name maps to the file name beside it: separators and other illegal characters are
    // dropped, while dots and '~' stay, so "../../escape" becomes "....escape" and cannot climb
    // out of the folder. In the last case the trailing space is lost but the space left after the
    // removed characters stays, giving " ok".
    const Case cases[] = {
        { "a/b:c?", "abc" },
        { "../../escape", "....escape" },
        { "..", ".." },
        { "~", "~" },                  // getChildFile would take a leading '~' as absolute
        { "~root", "~root" },
        { "C:\\Windows\\x", "CWindowsx" },
        { "take.two", "take.two" },
        { " \"#@,;:<>*^|?\\/ ok ", " ok" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Built by string concatenation rather than getChildFile, so a leading '~' in the expected
        // name cannot be taken as an absolute path.
        const juce::File expected (folder().getFullPathName() + "/" + c.fileName + ".orvanta");
        EXPECT_EQ (processor.getUserPresetFile (c.name), expected);
        ASSERT_TRUE (processor.saveUserPreset (c.name));
        EXPECT_TRUE (expected.existsAsFile());
        // The stored preset name is the cleaned file name, not the name that was asked for.
        EXPECT_EQ (userPresetName (processor), c.fileName);
    }

    for (const auto& entry : everythingOnDisk())
        EXPECT_TRUE (entry.startsWith ("Mirt Audio")) << entry;
    // One file per case, so no two names collapsed onto the same file.
    EXPECT_EQ (folder().findChildFiles (juce::File::findFiles, false).size(), (int) std::size (cases));
}

TEST_F (UserPresets, NamesWithNothingLegalLeftAreRefused)
{
    setUserPresetName (processor, "Before");
    processor.presetModified = true;

    // Each name is empty once trimmed and stripped of illegal characters, so there is no file it
    // could map to.
    for (const char* name : { "", "   ", "///", "\\\\", "?*:<>|\"" })
    {
        // An empty File marks the refusal; save then returns false and touches neither the disk,
        // the flag nor the name.
        EXPECT_EQ (processor.getUserPresetFile (name), juce::File()) << name;
        EXPECT_FALSE (processor.saveUserPreset (name)) << name;
    }
    EXPECT_TRUE (everythingOnDisk().isEmpty());
    EXPECT_TRUE (processor.presetModified.load());
    EXPECT_EQ (userPresetName (processor), "Before");
}

TEST_F (UserPresets, FailedWritesKeepFlagNameAndTheOldFile)
{
    setUserPresetName (processor, "Before");
    processor.presetModified = true;

    // The preset's own name is taken by a folder that is not empty: the file
    // cannot be written.
    folder().getChildFile ("Taken.orvanta").createDirectory();
    folder().getChildFile ("Taken.orvanta/inside").replaceWithText ("keep me");
    EXPECT_FALSE (processor.saveUserPreset ("Taken"));
    EXPECT_TRUE (folder().getChildFile ("Taken.orvanta/inside").existsAsFile());

    // The folder itself cannot be created.
    TemporaryFolder other;
    // A file named like the first folder on the preset path blocks creating the folder chain.
    other.folder.getChildFile ("Mirt Audio").replaceWithText ("a file, not a folder");
    processor.documentsFolderOverride = other.folder;
    EXPECT_FALSE (processor.saveUserPreset ("Anything"));

    EXPECT_TRUE (processor.presetModified.load());
    EXPECT_EQ (userPresetName (processor), "Before");
}

TEST_F (UserPresets, SavingTwiceOverwrites)
{
    setPlain (processor, "gain", 5.0f);
    ASSERT_TRUE (processor.saveUserPreset ("Same"));
    setPlain (processor, "gain", 7.0f);
    ASSERT_TRUE (processor.saveUserPreset ("Same"));

    // The second save replaced the first file, so only one is listed and it holds gain 7.
    EXPECT_EQ (processor.getUserPresetFiles().size(), 1);
    setPlain (processor, "gain", 0.0f);
    ASSERT_TRUE (processor.loadUserPreset (folder().getChildFile ("Same.orvanta")));
    EXPECT_NEAR (plainValue (processor, "gain"), 7.0f, 1e-5f);
}

TEST_F (UserPresets, LoadTakesTheNameUpToTheLastDotAndAcceptsALowerCaseRoot)
{
    // A lower-case root "params" is accepted, and the name is the file name up to its last dot,
    // "take.two".
    const auto file = writePreset ("take.two.orvanta",
                                   "<params><PARAM id=\"gain\" value=\"2.5\"/><PARAM id=\"meterMode\" value=\"2\"/></params>");
    scrambleParameters (processor);
    const auto before = plainValues (processor);
    processor.setCurrentProgram (5);
    // Set after the scramble; the file has no PARAM for mix, so mix must stay at 60.
    setPlain (processor, "mix", 60.0f);

    ASSERT_TRUE (processor.loadUserPreset (file));
    EXPECT_EQ (userPresetName (processor), "take.two");
    EXPECT_NEAR (plainValue (processor, "gain"), 2.5f, 1e-5f);
    EXPECT_NEAR (plainValue (processor, "mix"), 60.0f, 1e-5f);          // no child: unchanged
    EXPECT_EQ (plainValue (processor, "meterMode"), before[meterModeIndex]); // never from a file
    EXPECT_EQ (processor.getCurrentProgram(), 5);
    EXPECT_FALSE (processor.presetModified.load());
}

TEST_F (UserPresets, DamagedUtf8StillLoads)
{
    auto file = folder().getChildFile ("latin.orvanta");
    folder().createDirectory();
    // The lone \xe9 and the trailing \xe2 are not valid UTF-8, yet gain 6 must still be read.
    // sizeof - 1 leaves out the terminating zero.
    const char text[] = "<PARAMS presetName=\"Caf\xe9\" version=\"1\"><PARAM id=\"gain\" value=\"6\"/></PARAMS>\xe2";
    ASSERT_TRUE (file.replaceWithData (text, sizeof (text) - 1));

    ASSERT_TRUE (processor.loadUserPreset (file));
    EXPECT_NEAR (plainValue (processor, "gain"), 6.0f, 1e-5f);
}

TEST_F (UserPresets, RefusedFilesChangeNothing)
{
    struct Case { const char* fileName; const char* text; };
    // Each is refused: a wrong root, plain words, an empty file, an unclosed root, a DOCTYPE
    // declaring an entity, and a DOCTYPE naming an external file.
    const Case cases[] = {
        { "foreign.orvanta", "<PRESET><PARAM id=\"gain\" value=\"9\"/></PRESET>" },
        { "text.orvanta", "just some words" },
        { "empty.orvanta", "" },
        { "unclosed.orvanta", "<PARAMS><PARAM id=\"gain\" value=\"9\"/>" },
        { "entities.orvanta", "<?xml version=\"1.0\"?><!DOCTYPE PARAMS [<!ENTITY a \"&xa;\">]>"
                              "<PARAMS><PARAM id=\"gain\" value=\"&a;\"/></PARAMS>" },
        { "system.orvanta", "<!DOCTYPE PARAMS SYSTEM \"/dev/zero\"><PARAMS><PARAM id=\"gain\" value=\"&x;\"/></PARAMS>" },
    };

    scrambleParameters (processor);
    setUserPresetName (processor, "Before");
    // Taken once; every refused load below is compared against it, so a partial apply by any case
    // would show.
    const auto before = Snapshot::of (processor);

    for (const auto& c : cases)
    {
        EXPECT_FALSE (processor.loadUserPreset (writePreset (c.fileName, c.text))) << c.fileName;
        EXPECT_TRUE (Snapshot::of (processor) == before) << c.fileName;
    }

    // A missing file and the preset folder itself are refused too.
    EXPECT_FALSE (processor.loadUserPreset (folder().getChildFile ("missing.orvanta")));
    EXPECT_FALSE (processor.loadUserPreset (folder()));
    EXPECT_TRUE (Snapshot::of (processor) == before);
}

TEST_F (UserPresets, ListingIsCaseInsensitiveAndFlat)
{
    // Before anything is written the folder does not exist, and the list comes back empty.
    EXPECT_TRUE (processor.getUserPresetFiles().isEmpty()); // no folder yet

    for (const char* name : { "b.orvanta", "A.orvanta", "c.orvanta", ".hidden.orvanta", "notes.txt", "d.orvanta.bak" })
        writePreset (name, "<PARAMS/>");
    folder().getChildFile ("x.orvanta").createDirectory();
    folder().getChildFile ("sub").createDirectory();
    folder().getChildFile ("sub/inner.orvanta").replaceWithText ("<PARAMS/>");

    juce::StringArray names;
    for (const auto& f : processor.getUserPresetFiles())
        names.add (f.getFileName());
    // Only plain files directly in the folder whose names end in ".orvanta" are listed, hidden
    // ones included. The x.orvanta directory, the file in the subfolder and other extensions are
    // left out. The order ignores case, so A sorts before b.
    EXPECT_EQ (names, juce::StringArray ({ ".hidden.orvanta", "A.orvanta", "b.orvanta", "c.orvanta" }));
}
