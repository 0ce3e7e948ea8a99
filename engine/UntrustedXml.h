#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Parses XML that comes from outside (a host's project, a preset file) with the
// framework's parser, after refusing the two shapes that parser cannot survive:
// a document type declaration (its entity expansion can recurse without end and
// may read other files) and elements nested deeper than any state of ours
// (its reader recurses once per level and runs out of stack).
// Returns nullptr for those and for anything that does not parse.
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text);

// Nesting depth allowed; our own documents use four levels.
inline constexpr int maxUntrustedXmlDepth = 32;
