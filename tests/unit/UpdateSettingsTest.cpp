/*
 * Checks how the UpdateChecker constructor reads and repairs its settings file. Options come from
 * makeSettingsOptions, or from TemporarySettings, which points them at a scratch file. Each test
 * writes that file, builds a checker, then reads back both the checker's fields and the file. A
 * missing, unreadable or bad-id file yields defaults, and the constructor writes only a fresh
 * install id. A valid file is read without being rewritten. No test here calls checkNow, so no
 * request is ever sent.
 */
#include "editor/UpdateChecker.h"

#include "TemporarySettings.h"

#include <gtest/gtest.h>

namespace
{
    // Exactly 32 characters of lower-case hex; upper-case letters fail containsOnly.
    bool isInstallId (const juce::String& id)
    {
        return id.length() == 32 && id.containsOnly ("0123456789abcdef");
    }

    // Builds settings from literal pairs; a repeated key keeps its last value because set replaces
    // it.
    juce::StringPairArray pairs (std::initializer_list<std::pair<const char*, const char*>> values)
    {
        juce::StringPairArray result;

        for (const auto& [key, value] : values)
            result.set (key, value);

        return result;
    }

    // Only used to form URLs; nothing in this file sends a request, so the host is never
    // contacted.
    const juce::String siteRoot = "https://site.test/";
}

TEST (UpdateSettings, OptionsMatchTheSettingsFileFormat)
{
    // Every option is pinned field by field, so a change to any of them fails here.
    const auto options = makeSettingsOptions();

    EXPECT_EQ (options.applicationName, "Orvanta");
    EXPECT_EQ (options.filenameSuffix, ".settings");
    EXPECT_EQ (options.osxLibrarySubFolder, "Application Support");
    EXPECT_FALSE (options.commonToAllUsers);
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_FALSE (options.doNotSave);
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ (options.processLock, nullptr);

   #if JUCE_LINUX
    // Only the path is computed here; the file itself is not touched.
    EXPECT_EQ (options.getDefaultFile(),
               juce::File ("~/.config/Mirt Audio/Orvanta.settings"));
   #elif JUCE_WINDOWS
    // On Windows the same relative path is resolved under the user's application data folder.
    EXPECT_EQ (options.getDefaultFile(),
               juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                   .getChildFile ("Mirt Audio/Orvanta.settings"));
   #endif
}

TEST (UpdateSettings, NoFileGivesDefaultsAndWritesOnlyAFreshInstallNumber)
{
    TemporarySettings settings;
    // The file starts absent, so the write seen below can only come from the constructor.
    ASSERT_FALSE (settings.file().exists());

    UpdateChecker checker (siteRoot, settings.options());

    EXPECT_TRUE (checker.autoCheck.load());
    EXPECT_EQ (checker.lastCheckMs.load(), 0);
    EXPECT_EQ (checker.latestVersion, "");
    // With nothing stored, the download link defaults to siteRoot + "orvanta/#download".
    EXPECT_EQ (checker.downloadUrl, "https://site.test/orvanta/#download");
    EXPECT_EQ (checker.status, UpdateStatus::idle);
    EXPECT_FALSE (checker.isThreadRunning());
    EXPECT_TRUE (isInstallId (checker.installId)) << checker.installId;

    ASSERT_TRUE (settings.file().existsAsFile());
    const auto stored = settings.read();
    // Exactly one key: the constructor stores the new install id and none of the defaults.
    EXPECT_EQ (stored.size(), 1);
    EXPECT_EQ (stored["installId"], checker.installId);

    // XML, as the format says.
    EXPECT_NE (juce::parseXML (settings.file()), nullptr);
}

TEST (UpdateSettings, InstallNumbersAreFreshAndKeptWhenValid)
{
    TemporarySettings first, second;
    UpdateChecker a (siteRoot, first.options());
    UpdateChecker b (siteRoot, second.options());
    // Two empty files give two different ids; a third checker on the first file reads the stored
    // id back unchanged.
    EXPECT_NE (a.installId, b.installId);

    UpdateChecker again (siteRoot, first.options());
    EXPECT_EQ (again.installId, a.installId);
}

TEST (UpdateSettings, InvalidInstallNumbersAreReplaced)
{
    // Each entry breaks one rule: upper case, length 31, length 33, a non-hex letter, a leading
    // space, or empty.
    const char* invalid[] = {
        "0123456789ABCDEF0123456789ABCDEF",   // upper case
        "0123456789abcdef0123456789abcde",    // 31
        "0123456789abcdef0123456789abcdef0",  // 33
        "0123456789abcdef0123456789abcdeg",
        " 0123456789abcdef0123456789abcde",
        "",
    };

    for (const auto* id : invalid)
    {
        TemporarySettings settings;
        settings.write (pairs ({ { "installId", id } }));

        UpdateChecker checker (siteRoot, settings.options());

        EXPECT_TRUE (isInstallId (checker.installId)) << '"' << id << '"';
        EXPECT_NE (checker.installId, id);
        // The replacement is written back at once, not only held in memory.
        EXPECT_EQ (settings.read()["installId"], checker.installId) << '"' << id << '"';
    }
}

TEST (UpdateSettings, StoredReplyIsReadBack)
{
    TemporarySettings settings;
    settings.write (pairs ({ { "updateAutoCheck", "0" },
                             { "updateLastCheck", "1760000000123" },
                             { "updateLatestVersion", "0.9.1" },
                             { "updateUrl", "https://site.test/orvanta/get" },
                             { "installId", "00112233445566778899aabbccddeeff" } }));
    const auto before = settings.file().loadFileAsString();

    UpdateChecker checker (siteRoot, settings.options());

    EXPECT_FALSE (checker.autoCheck.load());
    // Read as a 64-bit count, a value too large for 32 bits.
    EXPECT_EQ (checker.lastCheckMs.load(), 1760000000123);
    EXPECT_EQ (checker.latestVersion, "0.9.1");
    EXPECT_EQ (checker.downloadUrl, "https://site.test/orvanta/get");
    EXPECT_EQ (checker.installId, "00112233445566778899aabbccddeeff");
    EXPECT_EQ (checker.status, UpdateStatus::idle);

    // Reading alone writes nothing.
    EXPECT_EQ (settings.file().loadFileAsString(), before);
}

TEST (UpdateSettings, StoredNewerVersionIsAnnouncedWithoutARequest)
{
    struct Case { const char* stored; UpdateStatus expected; };
    // A stored version newer than the running one, such as "0.9.2" or "1.0", sets updateAvailable
    // at construction; the same version or an empty one leaves idle. Either way no thread is
    // started.
    const Case cases[] = { { "0.9.2", UpdateStatus::updateAvailable },
                           { "1.0", UpdateStatus::updateAvailable },
                           { "0.9.1", UpdateStatus::idle },
                           { "", UpdateStatus::idle } };

    for (const auto& c : cases)
    {
        TemporarySettings settings;
        settings.write (pairs ({ { "updateLatestVersion", c.stored } }));

        UpdateChecker checker (siteRoot, settings.options());

        EXPECT_EQ (checker.status, c.expected) << c.stored;
        EXPECT_FALSE (checker.isThreadRunning());
    }
}

TEST (UpdateSettings, LastCheckTimeReadsLeadingDigitsOnly)
{
    struct Case { const char* stored; juce::int64 expected; };
    // "12abc" gives 12 because parsing stops at the first non-digit; text without leading digits
    // gives 0.
    const Case cases[] = { { "yesterday", 0 }, { "", 0 }, { "12abc", 12 } };

    for (const auto& c : cases)
    {
        TemporarySettings settings;
        settings.write (pairs ({ { "updateLastCheck", c.stored } }));

        UpdateChecker checker (siteRoot, settings.options());
        EXPECT_EQ (checker.lastCheckMs.load(), c.expected) << '"' << c.stored << '"';
    }
}

TEST (UpdateSettings, UnreadableFileGivesDefaults)
{
    TemporarySettings settings;
    // Not XML, so the properties file loads empty and the constructor behaves as if no file
    // existed.
    settings.file().replaceWithText ("<<< not a settings file");

    UpdateChecker checker (siteRoot, settings.options());

    EXPECT_TRUE (checker.autoCheck.load());
    EXPECT_EQ (checker.lastCheckMs.load(), 0);
    EXPECT_EQ (checker.status, UpdateStatus::idle);
    EXPECT_TRUE (isInstallId (checker.installId));
    EXPECT_EQ (settings.read()["installId"], checker.installId);
}
