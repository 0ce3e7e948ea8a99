/*
 * Drives the preset selector's save and delete dialogs against the fixture's processor and its
 * temporary documents folder, reading the alert windows it opens and pressing their buttons
 * through the modal test helpers. Most tests call the result handlers, handleSaveDialogResult and
 * handlePresetMenuResult, directly with a hand-built dialog or a menu ID, so no modal loop has to
 * run; the last two open the real dialog. The checks cover trimmed and blank names, the replace
 * question, write failures, which file a delete may remove, a delete that fails, and callbacks
 * that fire after the selector has been destroyed.
 */
#include "PresetSelectorFixture.h"
#include "PresetTestSupport.h"

using namespace ModalTestSupport;

namespace
{
    // Builds a String from UTF-8 bytes, so the escaped byte sequences in expected messages compare
    // as characters rather than as raw chars.
    juce::String utf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

    // A save dialog as showSaveDialog builds it, not shown, holding a typed name.
    std::unique_ptr<juce::AlertWindow> dialogWithName (const juce::String& typed)
    {
        // Title, message and an editor named "name" match what the save handler reads the typed
        // text from, so that key has to stay in step with the selector.
        auto dialog = std::make_unique<juce::AlertWindow> ("Save preset", "Name for these settings:",
                                                           juce::MessageBoxIconType::NoIcon);
        dialog->addTextEditor ("name", typed, {}, false);
        return dialog;
    }

    // A count of zero after a handler shows it left no alert window open.
    int numModals() { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }
}

//==============================================================================
TEST_F (PresetSelectorFixture, SaveDialogResultSavesUnderTheTrimmedName)
{
    // A changed parameter gives the save real content; the trimmed name then becomes both the file
    // stem and the shown text.
    setParameter ("gain", 2.5f);
    selector->refresh();

    // Result 1 is the Save button's return value; "  Night Vox  " trims to "Night Vox" and so
    // gives "Night Vox.orvanta".
    selector->handleSaveDialogResult (1, dialogWithName ("  Night Vox  ").get());

    const auto file = presetFolder().getChildFile ("Night Vox.orvanta");
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (selector->getDisplayText(), "Night Vox");
    EXPECT_EQ (numModals(), 0);
}

TEST_F (PresetSelectorFixture, SaveDialogCancelledOrBlankSavesNothingAndSaysNothing)
{
    selector->refresh();

    // Three ways to end with nothing: result 0 (Cancel), a name of only spaces, and no dialog at
    // all; the preset folder is not even created.
    selector->handleSaveDialogResult (0, dialogWithName ("Kept Out").get());
    selector->handleSaveDialogResult (1, dialogWithName ("   ").get());
    selector->handleSaveDialogResult (1, nullptr);

    EXPECT_FALSE (presetFolder().exists());
    EXPECT_EQ (numModals(), 0);
    EXPECT_EQ (selector->getDisplayText(), "Default");
}

TEST_F (PresetSelectorFixture, SavingOverAnExistingPresetAsksAndCancelKeepsTheFile)
{
    // Saving "Bass" first creates the file to collide with; the peakReduction change afterwards
    // makes a replaced file differ from the original.
    ASSERT_TRUE (processor->saveUserPreset ("Bass"));
    const auto file = presetFolder().getChildFile ("Bass.orvanta");
    const auto original = file.loadFileAsString();
    setParameter ("peakReduction", 90.0f);
    selector->refresh();

    // " Bass " trims to the existing name, so a question box opens instead of a write happening.
    selector->handleSaveDialogResult (1, dialogWithName (" Bass ").get());

    auto* box = currentAlertWindow();
    ASSERT_NE (box, nullptr) << "replacement is asked for";
    EXPECT_EQ (box->getName(), "Save preset");
    EXPECT_EQ (alertMessage (*box), utf8 ("\xe2\x80\x9c" "Bass\xe2\x80\x9d already exists. Replace it?"));
    EXPECT_EQ (buttonTexts (*box), juce::StringArray ({ "Replace", "Cancel" }));

    ASSERT_TRUE (pressAlertButton ("Cancel"));
    EXPECT_EQ (file.loadFileAsString(), original);
    // Cancel keeps the file unchanged, and " *" after the name shows the settings differ from it.
    EXPECT_EQ (selector->getDisplayText(), "Bass *");

    // This time the answer is Replace, so the file takes the changed settings and the marker goes
    // away.
    selector->handleSaveDialogResult (1, dialogWithName ("Bass").get());
    ASSERT_TRUE (pressAlertButton ("Replace"));
    EXPECT_NE (file.loadFileAsString(), original);
    EXPECT_EQ (selector->getDisplayText(), "Bass");
}

TEST_F (PresetSelectorFixture, AFolderNamedLikeThePresetIsNotAnExistingPreset)
{
    // A directory sits where the preset file would go, with a file inside it that must survive.
    const auto folder = presetFolder().getChildFile ("Odd.orvanta");
    folder.getChildFile ("inside").create();

    selector->handleSaveDialogResult (1, dialogWithName ("Odd").get());

    auto* box = currentAlertWindow();
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (alertMessage (*box).startsWith ("Couldn't write the preset to "))
        << "no replacement is asked for; the save itself fails and says so";
    EXPECT_TRUE (folder.getChildFile ("inside").existsAsFile());
}

//==============================================================================
TEST_F (PresetSelectorFixture, FailedSaveReportsTheFolderAndChangesNothing)
{
    struct Case
    {
        const char* what;
        std::function<bool()> prepare; // false: this case cannot be set up here
        juce::String name;
    };

    const auto folder = presetFolder();
    // Each case produces a different way for the write to fail, and all of them must give the same
    // message naming the folder.
    const Case cases[] = {
        { "read-only folder",
          [&] { folder.createDirectory(); folder.setReadOnly (true);
                const auto probe = folder.getChildFile ("probe");
                const auto writable = probe.create().wasOk(); probe.deleteFile();
                return ! writable; },
          "Blocked" },
        { "a file where the folder should be",
          [&] { folder.getParentDirectory().createDirectory(); return folder.create().wasOk(); },
          "Blocked" },
        { "a name with nothing legal in it",
          [] { return true; },
          "  :?*  " },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts from factory program 1 with a changed gain, so after the failure the
        // display must still show that program's name with the marker, and no user preset name is
        // set.
        processor->selectFactoryPreset (1);
        setParameter ("gain", 8.0f);
        selector->refresh();

        // A skipped case clears the read-only flag and removes the folder, so the next case starts
        // without one.
        if (! c.prepare())
        {
            std::cout << "[ skipped case ] " << c.what << " (this user can write anyway)\n";
            folder.setReadOnly (false);
            folder.deleteRecursively();
            continue;
        }

        selector->savePreset (c.name);

        auto* box = currentAlertWindow();
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getName(), "Save preset");
        EXPECT_EQ (alertMessage (*box), "Couldn't write the preset to " + folder.getFullPathName());
        EXPECT_EQ (buttonTexts (*box), juce::StringArray ({ "OK" }));
        ASSERT_TRUE (pressAlertButton ("OK"));

        EXPECT_TRUE (processor->presetModified.load());
        EXPECT_EQ (processor->getCurrentUserPresetName(), "");
        EXPECT_EQ (selector->getDisplayText(), "Lead Vocal *");
        EXPECT_TRUE (processor->getUserPresetFiles().isEmpty());

        // The read-only flag has to be cleared before the folder can be removed for the next case.
        folder.setReadOnly (false);
        folder.deleteRecursively();
    }
}

//==============================================================================
TEST_F (PresetSelectorFixture, DeleteAsksThenRemovesTheFileAndReappliesTheProgram)
{
    // Program 5 is current when "Talk" is saved with peakReduction 20, and the gain change then
    // marks it modified.
    processor->selectFactoryPreset (5);
    setParameter ("peakReduction", 20.0f);
    ASSERT_TRUE (processor->saveUserPreset ("Talk"));
    const auto file = presetFolder().getChildFile ("Talk.orvanta");
    setParameter ("gain", 11.0f);
    selector->refresh();
    ASSERT_EQ (selector->getDisplayText(), "Talk *");

    // Cancel keeps everything.
    selector->handlePresetMenuResult (PresetSelector::deletePresetId, processor->getUserPresetFiles());
    auto* box = currentAlertWindow();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getName(), "Delete preset");
    EXPECT_EQ (alertMessage (*box), utf8 ("Delete \xe2\x80\x9c" "Talk\xe2\x80\x9d? This can\xe2\x80\x99t be undone."));
    EXPECT_EQ (buttonTexts (*box), juce::StringArray ({ "Delete", "Cancel" }));
    ASSERT_TRUE (pressAlertButton ("Cancel"));
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (selector->getDisplayText(), "Talk *");

    // Delete removes the file and brings back the factory program, unmodified.
    selector->handlePresetMenuResult (PresetSelector::deletePresetId, processor->getUserPresetFiles());
    ASSERT_TRUE (pressAlertButton ("Delete"));
    EXPECT_FALSE (file.exists());
    // After the delete, the factory program that was current, 5, is applied again, so its stored
    // values return: peakReduction 50 and gain 4.2, not the 20 and 11 set above.
    EXPECT_EQ (processor->getCurrentProgram(), 5);
    EXPECT_FLOAT_EQ (parameter ("peakReduction"), 50.0f);
    EXPECT_FLOAT_EQ (parameter ("gain"), 4.2f);
    EXPECT_EQ (selector->getDisplayText(), "Podcast Rider");
}

// Delete takes the listed file that carries the shown name, however the name
// became current; a name no listed file carries offers no Delete and resets nothing.
TEST_F (PresetSelectorFixture, DeleteRemovesTheListedFileWhoseNameIsShown)
{
    // The three routes by which a user preset name can become the shown one.
    enum class Became { loadedFromMenu, steppedTo, restoredFromHost };
    struct Case { const char* shownName; Became how; const char* deletedFile; const char* shownAfter; };

    // Stepping back from "Default" runs over the user files from the last one, so
    // the factory program stays 0; the menu and the host state leave it at 5.
    const Case cases[] = {
        { "Rock, Pop", Became::loadedFromMenu,   "Rock, Pop.orvanta", "Podcast Rider" },
        { "Rock, Pop", Became::steppedTo,        "Rock, Pop.orvanta", "Default" },
        { "Rock, Pop", Became::restoredFromHost, "Rock, Pop.orvanta", "Podcast Rider" },
        { "Talk",      Became::loadedFromMenu,   "Talk.orvanta",      "Podcast Rider" },
        { "Talk",      Became::steppedTo,        "Talk.orvanta",      "Default" },
        { "Talk",      Became::restoredFromHost, "Talk.orvanta",      "Podcast Rider" },
        { "Vanished",  Became::restoredFromHost, nullptr,             "Vanished *" },
        { "Rock Pop",  Became::restoredFromHost, nullptr,             "Rock Pop *" },
        { "talk",      Became::restoredFromHost, nullptr,             "talk *" },
    };
    // writePresetFile gives the files peakReduction 10, 20 and 30 in this order, so each file
    // holds distinct content.
    const juce::StringArray fileNames { "AB.orvanta", "Rock, Pop.orvanta", "Talk.orvanta" };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.shownName) + " / " + juce::String ((int) c.how));

        // Files are rewritten for every case, because earlier cases delete one of them.
        presetFolder().deleteRecursively();
        for (int i = 0; i < fileNames.size(); ++i)
            writePresetFile (fileNames[i], 10.0f * (float) (i + 1));

        processor->selectFactoryPreset (5);
        const auto files = processor->getUserPresetFiles();

        switch (c.how)
        {
            case Became::loadedFromMenu:
                selector->refresh();
                // A user preset's menu ID is the base ID plus its index; the index comes from
                // fileNames, so this relies on files listing the three files in that same order.
                selector->handlePresetMenuResult (PresetSelector::userPresetBaseId
                                                      + fileNames.indexOf (juce::String (c.shownName) + ".orvanta"),
                                                  files);
                break;

            case Became::steppedTo:
                processor->selectFactoryPreset (0);
                selector->refresh();
                // Stops once the shown name matches, with at most one step per file.
                for (int i = 0; i < 3 && selector->getDisplayName() != c.shownName; ++i)
                    selector->step (-1);
                break;

            case Became::restoredFromHost:
            {
                // The name reaches the selector only through saved host state: it is set, gain is
                // changed, the state is stored, the program moves to 0, and the stored state is
                // loaded back.
                PresetTestSupport::setUserPresetName (*processor, c.shownName);
                setParameter ("gain", 6.5f);
                juce::MemoryBlock state;
                processor->getStateInformation (state);
                processor->selectFactoryPreset (0);
                processor->setStateInformation (state.getData(), (int) state.getSize());
                selector->refresh();
                break;
            }
        }

        ASSERT_EQ (selector->getDisplayName(), c.shownName);
        const auto before = PresetTestSupport::Snapshot::of (*processor);

        bool deleteOffered = false;
        const auto menu = selector->buildPresetMenu (files); // the iterator keeps a reference to it
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            deleteOffered = deleteOffered || it.getItem().itemID == PresetSelector::deletePresetId;
        // Delete must be offered exactly when a listed file carries the shown name.
        EXPECT_EQ (deleteOffered, c.deletedFile != nullptr);

        // The result as the menu would hand it over, offered or not.
        selector->handlePresetMenuResult (PresetSelector::deletePresetId, files);

        // A matching name gets a confirmation box that quotes it, and Delete is pressed; with no
        // match, no box opens and the processor snapshot stays the same.
        if (c.deletedFile != nullptr)
        {
            ASSERT_NE (currentAlertWindow(), nullptr);
            EXPECT_TRUE (alertMessage (*currentAlertWindow()).contains (utf8 ("\xe2\x80\x9c") + c.shownName));
            ASSERT_TRUE (pressAlertButton ("Delete"));
        }
        else
        {
            EXPECT_EQ (currentAlertWindow(), nullptr);
            EXPECT_TRUE (PresetTestSupport::Snapshot::of (*processor) == before) << "nothing reset";
        }

        // Only the designated file is gone; with no deletion, all three remain.
        for (const auto& name : fileNames)
            EXPECT_EQ (presetFolder().getChildFile (name).existsAsFile(), c.deletedFile == nullptr || name != c.deletedFile)
                << name;

        EXPECT_EQ (selector->getDisplayText(), c.shownAfter);
    }
}

TEST_F (PresetSelectorFixture, DeleteNeverReachesAFileTheShownNameDoesNotDesignate)
{
    // Names a restored host state may carry: no listed file carries them, so none
    // is offered for deletion, and none may remove anything.
    const auto outside = documents.getChildFile ("victim.orvanta");
    outside.replaceWithText ("keep");
    ASSERT_TRUE (processor->saveUserPreset ("AB"));
    const auto otherPreset = presetFolder().getChildFile ("AB.orvanta");

    // Each name differs from "AB" only by path parts, a comma or a leading space, so exact
    // matching against the listed files finds nothing.
    for (const auto* shownName : { "../../../victim", "A,B", " AB", "/tmp/victim", "../Presets/AB" })
    {
        SCOPED_TRACE (shownName);
        PresetTestSupport::setUserPresetName (*processor, shownName);
        selector->refresh();

        const auto menu = selector->buildPresetMenu (processor->getUserPresetFiles());
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            EXPECT_NE (it.getItem().itemID, PresetSelector::deletePresetId);

        selector->handlePresetMenuResult (PresetSelector::deletePresetId, processor->getUserPresetFiles());
        EXPECT_EQ (currentAlertWindow(), nullptr);

        EXPECT_TRUE (outside.existsAsFile());
        EXPECT_TRUE (otherPreset.existsAsFile());
        EXPECT_EQ (selector->getDisplayText(), shownName) << "nothing reset";
    }
}

TEST_F (PresetSelectorFixture, ADeletionThatFailsLeavesThePanelAsItWas)
{
    ASSERT_TRUE (processor->saveUserPreset ("Talk"));
    setParameter ("gain", 9.0f);
    selector->refresh();
    const auto file = presetFolder().getChildFile ("Talk.orvanta");
    selector->handlePresetMenuResult (PresetSelector::deletePresetId, processor->getUserPresetFiles());
    ASSERT_NE (currentAlertWindow(), nullptr);

    // Meanwhile the file became a folder with something in it: it cannot go.
    ASSERT_TRUE (file.deleteFile());
    ASSERT_TRUE (file.getChildFile ("inside").create().wasOk());
    const auto before = PresetTestSupport::Snapshot::of (*processor);

    ASSERT_TRUE (pressAlertButton ("Delete"));

    EXPECT_TRUE (file.isDirectory());
    EXPECT_TRUE (PresetTestSupport::Snapshot::of (*processor) == before);
    EXPECT_EQ (selector->getDisplayText(), "Talk *");
}

//==============================================================================
TEST_F (PresetSelectorFixture, CallbacksOutlivingTheSelectorDoNothing)
{
    ASSERT_TRUE (processor->saveUserPreset ("Existing"));
    const auto existing = presetFolder().getChildFile ("Existing.orvanta");
    const auto original = existing.loadFileAsString();
    setParameter ("peakReduction", 99.0f);
    const auto menuFiles = processor->getUserPresetFiles();
    const auto dialog = dialogWithName ("Brand New");

    // Every callback is built from one SafeSelector taken from the live selector, so once
    // closeEditor destroys it, each callback must find no selector and do nothing.
    PresetSelector::SafeSelector safe (selector.get());
    std::unique_ptr<juce::ModalComponentManager::Callback> callbacks[] = {
        std::unique_ptr<juce::ModalComponentManager::Callback> (PresetSelector::makePresetMenuCallback (safe, menuFiles)),
        std::unique_ptr<juce::ModalComponentManager::Callback> (PresetSelector::makePresetMenuCallback (safe, menuFiles)),
        std::unique_ptr<juce::ModalComponentManager::Callback> (PresetSelector::makeSaveDialogCallback (safe, dialog.get())),
        std::unique_ptr<juce::ModalComponentManager::Callback> (PresetSelector::makeReplaceCallback (safe, "Existing")),
        std::unique_ptr<juce::ModalComponentManager::Callback> (PresetSelector::makeDeleteCallback (safe, existing)),
    };
    // Each result is one that would act on a live selector: menu ID 1000, the Save item's ID, and
    // 1 for the confirming buttons of the save, replace and delete dialogs.
    const int results[] = { 1000, PresetSelector::savePresetId, 1, 1, 1 };

    closeEditor();

    // These fire after the editor has gone, as they would from a modal window that outlives it.
    for (size_t i = 0; i < std::size (callbacks); ++i)
        callbacks[i]->modalStateFinished (results[i]);

    EXPECT_EQ (numModals(), 0);
    EXPECT_FALSE (presetFolder().getChildFile ("Brand New.orvanta").exists());
    EXPECT_EQ (existing.loadFileAsString(), original);
    EXPECT_FLOAT_EQ (parameter ("peakReduction"), 99.0f);
    EXPECT_EQ (processor->getCurrentUserPresetName(), "Existing");
}

//==============================================================================
// The real dialog, driven as a user would: type a name, press Save.
TEST_F (PresetSelectorFixture, SaveDialogEndToEnd)
{
    selector->refresh();
    // An empty file list is enough here, since the Save item needs no listed files.
    selector->handlePresetMenuResult (PresetSelector::savePresetId, {});

    auto* dialog = currentAlertWindow();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Save preset");
    EXPECT_EQ (alertMessage (*dialog), "Name for these settings:");
    EXPECT_EQ (buttonTexts (*dialog), juce::StringArray ({ "Save", "Cancel" }));

    auto* field = dialog->getTextEditor ("name");
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "") << "a factory program offers no name";
    field->setText ("Road Test");

    // Pressing Save runs the real modal callback rather than a direct call to the handler.
    ASSERT_TRUE (pressAlertButton ("Save"));

    const auto file = presetFolder().getChildFile ("Road Test.orvanta");
    EXPECT_TRUE (file.existsAsFile());
    // The written file has to parse as XML.
    EXPECT_TRUE (juce::XmlDocument::parse (file) != nullptr);
    EXPECT_EQ (selector->getDisplayText(), "Road Test");

    // Opened again, the dialog offers the shown name.
    selector->showSaveDialog();
    ASSERT_NE (currentAlertWindow(), nullptr);
    EXPECT_EQ (currentAlertWindow()->getTextEditorContents ("name"), "Road Test");
    ASSERT_TRUE (pressAlertButton ("Cancel"));
}

TEST_F (PresetSelectorFixture, ClosingTheEditorWhileTheSaveDialogIsOpenSavesNothing)
{
    selector->showSaveDialog();
    auto* dialog = currentAlertWindow();
    ASSERT_NE (dialog, nullptr);
    dialog->getTextEditor ("name")->setText ("Orphan");

    // The dialog stays open with a typed name after its selector is destroyed; pressing Save then
    // must write nothing and still close the dialog.
    closeEditor();
    ASSERT_TRUE (pressAlertButton ("Save"));

    EXPECT_FALSE (presetFolder().getChildFile ("Orphan.orvanta").exists());
    EXPECT_EQ (numModals(), 0);
}
