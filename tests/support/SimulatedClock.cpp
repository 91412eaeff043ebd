#include "support/SimulatedClock.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace testing_support
{
namespace
{
constexpr double never = std::numeric_limits<double>::infinity();

bool stopRequested (const juce::Thread* thread)
{
    return thread != nullptr && thread->threadShouldExit();
}
} // namespace

SimulatedClock::SimulatedClock() = default;

double SimulatedClock::now()
{
    const juce::ScopedLock sl (lock);
    return nowMs;
}

bool SimulatedClock::pause (int milliseconds)
{
    auto* thread = juce::Thread::getCurrentThread();
    {
        const juce::ScopedLock sl (lock);
        pauses.push_back ({ thread != nullptr ? thread->getThreadName() : juce::String(), milliseconds });
    }

    Waiter waiter (now() + milliseconds, thread, false);
    return block (waiter);
}

void SimulatedClock::waitUntil (juce::Thread& thread, double deadline)
{
    Waiter waiter (deadline == noDeadline ? never : deadline, &thread, true);
    block (waiter);
}

void SimulatedClock::wake (juce::Thread& thread)
{
    const juce::ScopedLock sl (lock);
    for (auto* waiter : waiters)
    {
        if (waiter->thread == &thread && waiter->wakeable && ! waiter->woken)
        {
            wakeWaiter (*waiter);
            return;
        }
    }

    pendingWakes.insert (&thread);
}

void SimulatedClock::threadStarting()
{
    const juce::ScopedLock sl (lock);
    ++running;
}

void SimulatedClock::threadEnding()
{
    const juce::ScopedLock sl (lock);
    --running;
    advanceIfAllWait();
}

void SimulatedClock::letTimePass (int milliseconds)
{
    Waiter waiter (now() + milliseconds, nullptr, false);
    block (waiter);
}

std::vector<SimulatedClock::Pause> SimulatedClock::getPauses() const
{
    const juce::ScopedLock sl (lock);
    return pauses;
}

// Returns false when a stop request ended the wait, or when a wake came
// before a wait that takes wakes.
bool SimulatedClock::block (Waiter& waiter)
{
    if (! enter (waiter))
        return false;

    for (;;)
    {
        {
            const juce::ScopedLock sl (lock);
            if (waiter.woken || stopRequested (waiter.thread))
            {
                const auto woken = waiter.woken;
                leave (waiter, woken);
                return woken;
            }
        }

        // A stop request notifies the thread, as JUCE's stopThread does.
        if (waiter.thread != nullptr)
            waiter.thread->wait (-1);
        else
            waiter.event.wait (-1);
    }
}

// False when the wait must not begin. Under the same lock as wake(), so that
// no wake is lost between the look at the pending ones and the wait.
bool SimulatedClock::enter (Waiter& waiter)
{
    const juce::ScopedLock sl (lock);
    if (stopRequested (waiter.thread) || (waiter.wakeable && pendingWakes.erase (waiter.thread) > 0))
        return false;

    jassert (running > 0); // only parties wait
    waiter.order = nextOrder++;
    waiters.push_back (&waiter);
    --running;
    advanceIfAllWait();
    return true;
}

// Called under the lock. A waiter that was woken has been counted as running
// again by whoever woke it.
void SimulatedClock::leave (Waiter& waiter, bool woken)
{
    waiters.erase (std::find (waiters.begin(), waiters.end(), &waiter));
    if (! woken)
        ++running;
}

// Called under the lock.
void SimulatedClock::advanceIfAllWait()
{
    if (running > 0)
        return;

    Waiter* next = nullptr;
    for (auto* waiter : waiters)
        if (! waiter->woken && waiter->deadline != never
            && (next == nullptr || waiter->deadline < next->deadline || (waiter->deadline == next->deadline && waiter->order < next->order)))
            next = waiter;

    if (next == nullptr)
        return;

    nowMs = std::max (nowMs, next->deadline);
    wakeWaiter (*next);
}

// Called under the lock.
void SimulatedClock::wakeWaiter (Waiter& waiter)
{
    waiter.woken = true;
    ++running;
    if (waiter.thread != nullptr)
        waiter.thread->notify();
    else
        waiter.event.signal();
}

namespace
{
// Runs the message loop until everything queued before the call has been
// handled, or the real deadline has passed.
bool handleMessagesQueuedSoFar (juce::uint32 deadline)
{
    auto reached = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([reached] { *reached = true; });
    while (! *reached)
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;

        // Handles one message, or sleeps a millisecond if none is there.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
    }
    return true;
}
} // namespace

bool runUntil (SimulatedClock& clock, const std::function<bool()>& condition, int timeoutMs)
{
    constexpr int millisecondsPerTurn = 100;
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    while (! condition())
    {
        if (! handleMessagesQueuedSoFar (deadline))
            return false;

        if (condition())
            return true;

        clock.letTimePass (millisecondsPerTurn);
    }

    return true;
}
} // namespace testing_support
