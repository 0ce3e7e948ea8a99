#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Parses XML that comes from outside (a host's project, a preset file) with the
// framework's parser, after removing or refusing what that parser cannot
// survive: damaged UTF-8 (decoded with replacement characters, since the
// parser can step past the end of such text), a document type declaration
// (its entity expansion can recurse without end and may read other files) and
// elements nested deeper than any state of ours (its reader recurses once per
// level and runs out of stack). Returns nullptr for the refused shapes and for
// anything that does not parse.
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text);

// Nesting depth allowed; our own documents use four levels.
inline constexpr int maxUntrustedXmlDepth = 32;
