#pragma once

#include <juce_core/juce_core.h>

#include <iostream>

// Collects the outcome of one run: every failed check is printed as it happens
// and counted; the process exit code is the verdict.
class CheckLog
{
public:
    void info (const juce::String& text) const { std::cout << text << std::endl; }

    void fail (const juce::String& text)
    {
        ++failures;
        std::cout << "FAIL: " << text << std::endl;
    }

    bool expect (bool condition, const juce::String& text)
    {
        if (! condition)
            fail (text);
        return condition;
    }

    int failureCount() const { return failures; }

private:
    int failures = 0;
};
