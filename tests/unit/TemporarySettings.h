#pragma once

#include "editor/UpdateSettings.h"

// A settings folder of its own for one test, removed afterwards; the real
// user folders are never touched.
class TemporarySettings
{
public:
    TemporarySettings()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("orvanta-settings-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
    }

    ~TemporarySettings() { folder.deleteRecursively(); }

    // The product's options with the folder moved here.
    juce::PropertiesFile::Options options() const
    {
        auto o = makeSettingsOptions();
        o.folderName = folder.getFullPathName();
        return o;
    }

    juce::File file() const { return options().getDefaultFile(); }

    juce::StringPairArray read() const
    {
        juce::PropertiesFile settings (options());
        return settings.getAllProperties();
    }

    void write (const juce::StringPairArray& values) const
    {
        juce::PropertiesFile settings (options());

        for (const auto& key : values.getAllKeys())
            settings.setValue (key, values[key]);

        settings.saveIfNeeded();
    }

    juce::File folder;
};
