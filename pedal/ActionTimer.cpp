/*
 * Runs scheduled callbacks on a clocked thread. schedule files an action under its due time in a
 * time-ordered multimap, inside the lock, and wakes the thread. work repeatedly takes the earliest
 * due action, or sleeps on the clock until that action falls due. Actions run outside the lock, so
 * one may schedule another.
 */
#include "pedal/ActionTimer.h"

namespace pedal
{
ActionTimer::ActionTimer (timing::Clock& clockToUse)
    : timing::ClockedThread ("Virtual pedal", clockToUse)
{
    startOnClock();
}

ActionTimer::~ActionTimer()
{
    stop();
}

void ActionTimer::schedule (double delayMs, std::function<void()> action)
{
    {
        const juce::ScopedLock sl (lock);
        pending.emplace (clock.now() + delayMs, std::move (action));
    }
    clock.wake (*this);
}

void ActionTimer::stop()
{
    // The thread is stopped before the list is cleared, so no action can be taken from the list
    // after it empties.
    stopThread (stopTimeoutMs);

    const juce::ScopedLock sl (lock);
    pending.clear();
}

void ActionTimer::work()
{
    while (! threadShouldExit())
    {
        // With nothing pending this stays noDeadline, so the thread sleeps until schedule wakes
        // it.
        double nextDue = timing::Clock::noDeadline;
        if (auto action = takeDueAction (nextDue))
            action();
        else
            clock.waitUntil (*this, nextDue);
    }
}

std::function<void()> ActionTimer::takeDueAction (double& nextDue)
{
    const juce::ScopedLock sl (lock);
    if (pending.empty())
        return {};

    const auto first = pending.begin();
    // If the earliest action is not yet due, its time is reported so the thread sleeps exactly
    // until then.
    if (first->first > clock.now())
    {
        nextDue = first->first;
        return {};
    }

    auto action = std::move (first->second);
    pending.erase (first);
    return action;
}
} // namespace pedal
