/*
 * Shows the current preset's name between two arrows and lets the user step through, pick, save or
 * delete presets. refresh polls the processor and caches the program, the modified flag and the
 * user-preset name. Painting and menu building read only that cache, so they match the processor
 * only after refresh has run. Factory presets come first and the user preset files follow them,
 * both in stepping and in menu IDs. Each menu or dialog reports back through a callback that
 * checks, through getComponent, that the selector still exists, so a late result is dropped.
 */
#include "editor/PresetSelector.h"

#include "editor/AsyncMessageBox.h"
#include "editor/PanelDialog.h"
#include "editor/PanelFont.h"
#include "editor/PanelMenu.h"
#include "editor/PanelPalette.h"
#include "engine/FactoryPresets.h"

PresetSelector::PresetSelector (OrvantaAudioProcessor& processorToShow)
    : processor (processorToShow)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void PresetSelector::refresh()
{
    const auto program = processor.getCurrentProgram();
    const auto modified = processor.presetModified.load();
    const auto name = processor.getCurrentUserPresetName();

    // Repaints only on a change, so calling it often costs only the three reads.
    if (program == cachedProgram && modified == cachedModified && name == cachedName)
        return;

    cachedProgram = program;
    cachedModified = modified;
    cachedName = name;
    repaint();
}

juce::String PresetSelector::getDisplayName() const
{
    // A user preset's name wins; otherwise the factory name of the cached program is shown.
    if (cachedName.isNotEmpty())
        return cachedName;

    return processor.getProgramName (cachedProgram);
}

juce::String PresetSelector::getDisplayText() const
{
    // Modified settings add " *": "Lead" becomes "Lead *".
    return cachedModified ? getDisplayName() + " *" : getDisplayName();
}

void PresetSelector::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Arrows are brighter under the mouse; mouseEnter and mouseExit repaint for this.
    g.setColour (creamGoldColour.withAlpha (isMouseOver (false) ? 0.95f : 0.7f));

    for (int end = 0; end < 2; ++end)
    {
        const auto zone = end == 0 ? juce::Rectangle<float> (0.0f, 0.0f, arrowZoneWidth, h)
                                   : juce::Rectangle<float> (w - arrowZoneWidth, 0.0f, arrowZoneWidth, h);
        const auto cx = zone.getCentreX();
        const auto cy = zone.getCentreY();

        juce::Path arrow;

        // The left arrow points left; the right one is its mirror image.
        if (end == 0)
            arrow.addTriangle (cx + 5.0f, cy - 9.0f, cx + 5.0f, cy + 9.0f, cx - 7.0f, cy);
        else
            arrow.addTriangle (cx - 5.0f, cy - 9.0f, cx - 5.0f, cy + 9.0f, cx + 7.0f, cy);

        g.fillPath (arrow);
    }

    g.setColour (creamTextColour);
    g.setFont (makePanelFont (27.0f, juce::Font::plain, 0.06f));
    // 44 units are kept clear at each end for the arrows: a width of 400 leaves 312 for the name,
    // from x = 44.
    g.drawFittedText (getDisplayText(), 44, 0, juce::jmax (getWidth() - 88, 0), getHeight(),
                      juce::Justification::centred, 1, 0.7f);
}

void PresetSelector::mouseEnter (const juce::MouseEvent&)
{
    repaint();
}

void PresetSelector::mouseExit (const juce::MouseEvent&)
{
    repaint();
}

void PresetSelector::mouseUp (const juce::MouseEvent& e)
{
    const auto x = e.position.x;

    // Clicks in the arrow zones step through the presets; anywhere between them opens the menu.
    if (x < arrowZoneWidth)
        step (-1);
    else if (x > (float) getWidth() - arrowZoneWidth)
        step (+1);
    else
        showPresetMenu();
}

void PresetSelector::step (int delta)
{
    const auto numFactory = processor.getNumPrograms();
    const auto files = processor.getUserPresetFiles();
    const auto total = numFactory + files.size();

    if (total <= 0)
        return;

    // Position in the combined list: a listed user file whose name is shown counts after all
    // factory presets; otherwise it is the processor's program.
    auto current = processor.getCurrentProgram();

    if (const auto shown = indexOfShownPreset (files); shown >= 0)
        current = numFactory + shown;

    // Wraps both ways, and adding total undoes C++'s negative remainder. With total 10: current 0
    // and delta -1 give (10 + -1) % 10 = 9, while current 9 and delta +1 give 0.
    const auto next = (total + (current + delta) % total) % total;

    // With 8 factory presets, next = 9 loads files[1].
    if (next < numFactory)
        processor.selectFactoryPreset (next);
    else
        processor.loadUserPreset (files[next - numFactory]);

    refresh();
}

int PresetSelector::indexOfShownPreset (const juce::Array<juce::File>& files) const
{
    // By the listed files alone: the shown name may come from a host state or a
    // file named by hand, so it is never turned into a path of its own, and it
    // designates a file only when a listed file carries it.
    int shown = -1;

    // If several listed files share the name (differing only in extension), the last one wins.
    if (cachedName.isNotEmpty())
        for (int i = 0; i < files.size(); ++i)
            if (files.getReference (i).getFileNameWithoutExtension() == cachedName)
                shown = i;

    return shown;
}

juce::PopupMenu PresetSelector::buildPresetMenu (const juce::Array<juce::File>& userFiles) const
{
    juce::PopupMenu menu;

    const auto& factory = getFactoryPresets();
    const auto currentProgram = processor.getCurrentProgram();
    // Starts as "-", so the first preset with a non-empty category other than "-" gets a header. A
    // header is added only when the category changes, so each category gets one header only if its
    // presets sit together.
    juce::String lastCategory ("-");

    for (int i = 0; i < (int) factory.size(); ++i)
    {
        const juce::String category (factory[(size_t) i].category);

        if (category != lastCategory && category.isNotEmpty())
            menu.addSectionHeader (category.toUpperCase());

        lastCategory = category;
        // IDs are the index + 1, since 0 means the menu was dismissed. A factory item is ticked
        // only while no user name is shown.
        menu.addItem (i + 1, juce::String (factory[(size_t) i].name), true,
                      cachedName.isEmpty() && i == currentProgram);
    }

    if (! userFiles.isEmpty())
    {
        menu.addSectionHeader ("MY PRESETS");

        for (int i = 0; i < userFiles.size(); ++i)
        {
            const auto name = userFiles.getReference (i).getFileNameWithoutExtension();
            // handlePresetMenuResult tells these apart from factory IDs by their range, starting
            // at userPresetBaseId.
            menu.addItem (userPresetBaseId + i, name, true, name == cachedName);
        }
    }

    menu.addSeparator();
    menu.addItem (savePresetId, juce::String (juce::CharPointer_UTF8 ("Save preset as\xe2\x80\xa6")));

    // Offered only when the shown name belongs to a listed file.
    if (indexOfShownPreset (userFiles) >= 0)
        menu.addItem (deletePresetId, juce::String (juce::CharPointer_UTF8 ("Delete \xe2\x80\x9c")) + cachedName
                                          + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x9d\xe2\x80\xa6")));

    menu.addItem (showFolderId, "Show presets folder");
    return menu;
}

void PresetSelector::showPresetMenu()
{
    const auto files = processor.getUserPresetFiles();

    // The callback keeps the same file list the menu shows, so an ID maps to the file the user saw
    // even if the folder changes meanwhile.
    showPanelMenu (buildPresetMenu (files), *this, getLocalBounds().toFloat(), PanelMenuWidth::atLeastArea,
                   makePresetMenuCallback (this, files));
}

void PresetSelector::handlePresetMenuResult (int result, const juce::Array<juce::File>& menuFiles)
{
    // Zero or less: the menu was dismissed.
    if (result <= 0)
        return;

    if (result == savePresetId)
    {
        showSaveDialog();
        return;
    }

    if (result == showFolderId)
    {
        const auto folder = processor.getUserPresetFolder();
        // Created first so there is a folder to open; if it still isn't a directory, nothing
        // opens.
        folder.createDirectory();

        if (folder.isDirectory())
            openInFileBrowser (folder);

        return;
    }

    if (result == deletePresetId)
    {
        // Resolved against the menu's own list, not a fresh one.
        if (const auto shown = indexOfShownPreset (menuFiles); shown >= 0)
            showDeleteConfirmation (menuFiles[shown]);

        return;
    }

    // User IDs are checked first. Anything else from 1 to getNumPrograms() selects factory preset
    // result - 1, and other values only refresh.
    if (result >= userPresetBaseId && result < userPresetBaseId + menuFiles.size())
        processor.loadUserPreset (menuFiles[result - userPresetBaseId]);
    else if (result <= processor.getNumPrograms())
        processor.selectFactoryPreset (result - 1);

    refresh();
}

void PresetSelector::showSaveDialog()
{
    // Prefilled with the shown user preset's name, which is empty for a factory preset.
    auto* dialog = new PanelDialog ("Save preset", "Name for these settings:", juce::MessageBoxIconType::NoIcon, this);
    dialog->addTextEditor ("name", cachedName, {}, false);
    dialog->addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    dialog->enterModalState (true, makeSaveDialogCallback (this, dialog), true);
}

void PresetSelector::handleSaveDialogResult (int result, juce::AlertWindow* dialog)
{
    // Trimmed, so a name of spaces alone counts as empty and nothing is saved.
    const auto name = dialog != nullptr ? dialog->getTextEditorContents ("name").trim() : juce::String();

    if (result != 1 || name.isEmpty())
        return;

    const auto file = processor.getUserPresetFile (name);

    // An existing file asks before it is overwritten; any other name is saved straight away.
    if (file.getFullPathName().isNotEmpty() && file.existsAsFile())
        showReplaceConfirmation (name);
    else
        savePreset (name);
}

void PresetSelector::handleReplaceConfirm (int result, const juce::String& name)
{
    // Any nonzero result is the Replace button.
    if (result != 0)
        savePreset (name);
}

void PresetSelector::handleDeleteConfirm (int result, const juce::File& file)
{
    // The shown preset is gone only when its file is: a file that stays (it
    // became a folder meanwhile, say) leaves the panel as it was.
    if (result == 0 || ! file.deleteFile())
        return;

    // Runs only after the file is really gone. It re-sets the current program and tells the host
    // that the program changed. refresh then shows whatever name the processor now reports.
    processor.setCurrentProgram (processor.getCurrentProgram());
    processor.updateHostDisplay (juce::AudioProcessor::ChangeDetails().withProgramChanged (true));
    refresh();
}

void PresetSelector::savePreset (const juce::String& name)
{
    // On failure a warning names the folder. refresh runs either way, since the processor's state
    // may still have changed.
    if (! processor.saveUserPreset (name))
        AsyncMessageBox::show (AsyncMessageBox::makeOkOptions (juce::MessageBoxIconType::WarningIcon, "Save preset",
                                                               "Couldn't write the preset to "
                                                                   + processor.getUserPresetFolder().getFullPathName(),
                                                               nullptr),
                               nullptr);

    refresh();
}

void PresetSelector::showReplaceConfirmation (const juce::String& name)
{
    const auto message = juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x9c")) + name
                         + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x9d already exists. Replace it?"));

    AsyncMessageBox::show (AsyncMessageBox::makeOkCancelOptions (juce::MessageBoxIconType::QuestionIcon, "Save preset",
                                                                 message, "Replace", "Cancel", this),
                           makeReplaceCallback (this, name));
}

void PresetSelector::showDeleteConfirmation (const juce::File& file)
{
    // Uses the cached name, which matches the file because indexOfShownPreset found it by that
    // name.
    const auto message = juce::String (juce::CharPointer_UTF8 ("Delete \xe2\x80\x9c")) + cachedName
                         + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x9d? This can\xe2\x80\x99t be undone."));

    AsyncMessageBox::show (AsyncMessageBox::makeOkCancelOptions (juce::MessageBoxIconType::QuestionIcon,
                                                                 "Delete preset", message, "Delete", "Cancel", this),
                           makeDeleteCallback (this, file));
}

juce::ModalComponentManager::Callback* PresetSelector::makePresetMenuCallback (SafeSelector selector,
                                                                               juce::Array<juce::File> menuFiles)
{
    // The file list is captured by value, so it outlives this call.
    return juce::ModalCallbackFunction::create ([selector, menuFiles] (int result)
    {
        if (auto* s = selector.getComponent())
            s->handlePresetMenuResult (result, menuFiles);
    });
}

juce::ModalComponentManager::Callback* PresetSelector::makeSaveDialogCallback (SafeSelector selector,
                                                                               juce::AlertWindow* dialog)
{
    // The framework deletes the dialog only after this has run.
    return juce::ModalCallbackFunction::create ([selector, dialog] (int result)
    {
        if (auto* s = selector.getComponent())
            s->handleSaveDialogResult (result, dialog);
    });
}

juce::ModalComponentManager::Callback* PresetSelector::makeReplaceCallback (SafeSelector selector, juce::String name)
{
    return juce::ModalCallbackFunction::create ([selector, name] (int result)
    {
        if (auto* s = selector.getComponent())
            s->handleReplaceConfirm (result, name);
    });
}

juce::ModalComponentManager::Callback* PresetSelector::makeDeleteCallback (SafeSelector selector, juce::File file)
{
    return juce::ModalCallbackFunction::create ([selector, file] (int result)
    {
        if (auto* s = selector.getComponent())
            s->handleDeleteConfirm (result, file);
    });
}
