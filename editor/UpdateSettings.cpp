#include "editor/UpdateSettings.h"

juce::PropertiesFile::Options makeSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Orvanta";
    options.filenameSuffix = ".settings";

   #if JUCE_LINUX || JUCE_BSD
    // The framework would put the folder straight into the home directory;
    // Linux users expect settings under ~/.config.
    options.folderName = ".config/Mirt Audio";
   #else
    options.folderName = "Mirt Audio";
   #endif

    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}
