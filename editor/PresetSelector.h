#pragma once

#include "engine/OrvantaAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The panel's preset display: shows the current factory program or user
// preset (with " *" while modified), steps through presets from its arrow
// ends and opens the preset menu from its middle. It keeps only a cache of
// what it shows; every action is a processor call followed by refresh().
class PresetSelector : public juce::Component
{
public:
    explicit PresetSelector (OrvantaAudioProcessor& processorToShow);
    ~PresetSelector() override = default;

    // Menu item ids.
    static constexpr int userPresetBaseId = 1000;
    static constexpr int savePresetId = 2000;
    static constexpr int deletePresetId = 2001;
    static constexpr int showFolderId = 2002;

    // Width of each arrow zone at the ends.
    static constexpr float arrowZoneWidth = 44.0f;

    void refresh();
    juce::String getDisplayName() const;
    juce::String getDisplayText() const; // what paint shows: the name, then " *" while modified

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent& e) override;

    void step (int delta);

    // Index of the listed file whose name is shown, or -1 when none carries it.
    int indexOfShownPreset (const juce::Array<juce::File>& files) const;

    juce::PopupMenu buildPresetMenu (const juce::Array<juce::File>& userFiles) const;
    void showPresetMenu();
    void handlePresetMenuResult (int result, const juce::Array<juce::File>& menuFiles);

    void showSaveDialog();
    void handleSaveDialogResult (int result, juce::AlertWindow* dialog);
    void handleReplaceConfirm (int result, const juce::String& name);
    void handleDeleteConfirm (int result, const juce::File& file);
    void savePreset (const juce::String& name);

    // The callbacks handed to the framework for the menu, the dialog and the
    // boxes. Each holds only a safe pointer to the selector besides its data,
    // so it does nothing once the selector is gone.
    using SafeSelector = juce::Component::SafePointer<PresetSelector>;
    static juce::ModalComponentManager::Callback* makePresetMenuCallback (SafeSelector, juce::Array<juce::File> menuFiles);
    static juce::ModalComponentManager::Callback* makeSaveDialogCallback (SafeSelector, juce::AlertWindow* dialog);
    static juce::ModalComponentManager::Callback* makeReplaceCallback (SafeSelector, juce::String name);
    static juce::ModalComponentManager::Callback* makeDeleteCallback (SafeSelector, juce::File file);

    // How "Show presets folder" hands the folder to the system's file browser;
    // replaceable so that tests need not launch one.
    std::function<void (const juce::File&)> openInFileBrowser = [] (const juce::File& folder)
    {
        folder.startAsProcess();
    };

private:
    OrvantaAudioProcessor& processor;
    int cachedProgram = -1;
    bool cachedModified = false;
    juce::String cachedName;

    void showReplaceConfirmation (const juce::String& name);
    void showDeleteConfirmation (const juce::File& file);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSelector)
};
