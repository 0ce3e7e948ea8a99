#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Where the update check keeps its settings and install number: a small XML
// properties file of its own, separate from the standalone shell's settings.
// Every reader and writer opens it afresh from these options.
juce::PropertiesFile::Options makeSettingsOptions();
