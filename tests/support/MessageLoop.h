#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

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

// Runs the message loop until everything queued before this call has been
// handled. The queue is first in, first out, so a sentinel posted now is
// handled after all of it; each round covers one more hop of a message that
// a handler posts on. Waits on the queue's state, never on the clock.
inline bool handleQueuedMessages (int rounds = 2)
{
    for (int round = 0; round < rounds; ++round)
    {
        auto reached = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([reached] { *reached = true; });
        if (! runUntil ([reached] { return *reached; }, 30000))
            return false;
    }
    return true;
}

// Delivers everything already queued and whatever that posts in turn: enough
// rounds for the longest chain of hops in the program (a message to the
// Controller, posted on to itself, then on to an endpoint, and so on).
inline bool drainMessages()
{
    constexpr int longestChainOfHops = 6;
    return handleQueuedMessages (longestChainOfHops);
}
} // namespace testing_support
