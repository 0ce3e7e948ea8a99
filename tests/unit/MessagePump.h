#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
    // The framework's own dispatch step (juce_events); the modal loop that
    // would normally wrap it is compiled out of the plug-in.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

// Delivers pending messages on this (the message) thread until done() holds or
// the time runs out; returns done().
inline bool pumpMessagesUntil (const std::function<bool()>& done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    for (;;)
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }

        if (done() || juce::Time::getMillisecondCounter() >= end)
            return done();

        juce::Thread::sleep (2);
    }
}

inline void pumpMessagesFor (int milliseconds)
{
    pumpMessagesUntil ([] { return false; }, milliseconds);
}
