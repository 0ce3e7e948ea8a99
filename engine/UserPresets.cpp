/*
 * Stores user presets as XML files in a fixed folder under the documents folder, or under its
 * override. Names are made legal before they become file names. Saving writes the preset state
 * with name and version properties, and loading parses the file through the untrusted-XML guard
 * and applies it. Listing sorts the files by path, ignoring case. Both saving and loading clear
 * the modified flag and set the current user preset name under its lock.
 */
#include "engine/OrvantaAudioProcessor.h"

#include "engine/UntrustedXml.h"

namespace
{
    const char* const presetExtension = ".orvanta";
}

juce::File OrvantaAudioProcessor::getUserPresetFolder() const
{
    const auto documents = documentsFolderOverride != juce::File()
                               ? documentsFolderOverride
                               : juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    return documents.getChildFile ("Mirt Audio").getChildFile ("Orvanta").getChildFile ("Presets");
}

juce::File OrvantaAudioProcessor::getUserPresetFile (const juce::String& presetName) const
{
    const auto legalName = juce::File::createLegalFileName (presetName.trim());
    if (legalName.isEmpty())
        return {};

    // The legal name holds no separator, but on Linux a leading '~' would still
    // make getChildFile treat it as an absolute path: "./" keeps it relative.
    const auto folder = getUserPresetFolder();
    const auto file = folder.getChildFile ("." + juce::File::getSeparatorString() + legalName + presetExtension);
    // A name that still resolves outside the folder yields an empty file, which saveUserPreset
    // treats as failure.
    return file.getParentDirectory() == folder ? file : juce::File();
}

bool OrvantaAudioProcessor::saveUserPreset (const juce::String& name)
{
    const auto file = getUserPresetFile (name);
    if (file == juce::File())
        return false;

    if (getUserPresetFolder().createDirectory().failed())
        return false;

    const auto legalName = juce::File::createLegalFileName (name.trim());
    auto state = copyPresetState();
    state.setProperty ("presetName", legalName, nullptr);
    state.setProperty ("version", JucePlugin_VersionString, nullptr);

    const auto xml = state.createXml();
    if (xml == nullptr || ! xml->writeTo (file)) // via a temporary file: a failed write keeps the old preset
        return false;

    presetModified.exchange (false);
    const juce::ScopedLock lock (userPresetNameLock);
    currentUserPresetName = legalName;
    return true;
}

bool OrvantaAudioProcessor::loadUserPreset (const juce::File& file)
{
    const auto xml = parseUntrustedXml (file.loadFileAsString());
    // Only documents whose root tag is PARAMS, in any letter case, are applied; any other document
    // leaves the parameters untouched.
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase ("PARAMS"))
        return false;

    applyStateToParameters (juce::ValueTree::fromXml (*xml));
    presetModified.exchange (false);

    const juce::ScopedLock lock (userPresetNameLock);
    // The name shown comes from the file name, not from the stored presetName property.
    currentUserPresetName = file.getFileNameWithoutExtension();
    return true;
}

juce::Array<juce::File> OrvantaAudioProcessor::getUserPresetFiles() const
{
    auto files = getUserPresetFolder().findChildFiles (juce::File::findFiles, false, juce::String ("*") + presetExtension);

    // The order of names ignoring case, whatever the file system's case rules.
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        const auto order = a.getFullPathName().compareIgnoreCase (b.getFullPathName());
        // Paths that are equal ignoring case fall back to case-sensitive order, so the comparison
        // stays strict and "a" and "A" sort the same way on every run.
        return order != 0 ? order < 0 : a.getFullPathName() < b.getFullPathName();
    });
    return files;
}
