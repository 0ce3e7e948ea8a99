/*
 * Parses versions into three numbers and compares them part by part. For example, 0.10.0 against
 * 0.9.1 first differs at 10 versus 9, so it is newer.
 */
#include "editor/VersionCompare.h"

std::array<int, 3> parseVersion (const juce::String& version)
{
    const auto parts = juce::StringArray::fromTokens (version.trim(), ".", "");

    std::array<int, 3> numbers { 0, 0, 0 };

    // Missing parts stay 0, so "1.2" equals "1.2.0".
    for (int i = 0; i < (int) numbers.size() && i < parts.size(); ++i)
        numbers[(size_t) i] = parts[i].getIntValue();

    return numbers;
}

bool isNewerVersion (const juce::String& candidate, const juce::String& current)
{
    if (candidate.isEmpty())
        return false;

    const auto a = parseVersion (candidate);
    const auto b = parseVersion (current);

    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return a[i] > b[i];

    return false;
}
