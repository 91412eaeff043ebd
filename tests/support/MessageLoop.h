#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace testing_support
{
// Runs JUCE's message loop in short slices until `condition` holds or
// `timeoutMs` has passed. Returns whether the condition held.
inline bool runUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}

// Delivers everything already queued, and whatever that posts in turn, until
// the queue has been quiet for a moment.
inline void drainMessages (int quietMs = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (quietMs);
}
} // namespace testing_support
