#pragma once

#include "CheckLog.h"
#include "HostedModule.h"

// Host state moved between platforms: one side sets a recognisable
// configuration and saves it, the other side restores the saved block.

// Picks a program and sets every own parameter to a value derived from `seed`,
// then returns the state block a host would store with its project.
juce::MemoryBlock saveConfiguredState (HostedModule& module, double seed, CheckLog& log);

// Restores `state` into a fresh instance and lists what a host then reads:
// the current program, and every parameter's value and text.
juce::StringArray describeRestoredState (HostedModule& module, const juce::MemoryBlock& state, CheckLog& log);

// How many own parameters of a restored state are away from their defaults.
int countChangedFromDefault (HostedModule& module, const juce::MemoryBlock& state, CheckLog& log);
