#pragma once

#include "CheckLog.h"
#include "HostedModule.h"

// Everything a host reads from the plug-in without playing audio (identity,
// buses, latency, parameters with their value texts, programs), as lines of
// tab-separated fields. A field that starts with '~' is a number and compares
// within a small tolerance; every other field must match exactly.
juce::StringArray describeForHost (HostedModule& module, CheckLog& log);

juce::String numberField (double value);

// Reports every line that differs, under the heading `what`.
void compareLines (const juce::StringArray& expected, const juce::StringArray& actual,
                   const juce::String& what, CheckLog& log);
