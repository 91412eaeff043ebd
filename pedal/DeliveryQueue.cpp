/*
 * Delivers queued messages in FIFO order on its own clocked thread. add appends an entry under the
 * lock, counts it as undelivered and wakes the thread. work hands entries to deliver one at a time
 * and sleeps on the clock whenever the queue is empty.
 */
#include "pedal/DeliveryQueue.h"

#include <optional>

namespace pedal
{
namespace
{
constexpr int stopTimeoutMs = 2000;
} // namespace

DeliveryQueue::DeliveryQueue (Deliver deliverMessage, timing::Clock& clockToUse)
    : timing::ClockedThread ("Virtual MIDI input", clockToUse),
      deliver (std::move (deliverMessage))
{
    startOnClock();
}

DeliveryQueue::~DeliveryQueue()
{
    stopThread (stopTimeoutMs);
}

void DeliveryQueue::add (int inputId, const juce::MidiMessage& message)
{
    {
        const juce::ScopedLock sl (lock);
        // A message at the bound is dropped before it is counted, so it never holds isIdle false.
        if (queue.size() >= maxQueuedMessages)
            return;

        queue.push_back ({ inputId, message });
        ++undelivered;
    }
    clock.wake (*this);
}

bool DeliveryQueue::isIdle() const
{
    return undelivered.load() == 0;
}

void DeliveryQueue::work()
{
    while (! threadShouldExit())
        if (! deliverNext())
            clock.waitUntil (*this, timing::Clock::noDeadline);
}

bool DeliveryQueue::deliverNext()
{
    std::optional<Entry> next;
    {
        const juce::ScopedLock sl (lock);
        if (queue.empty())
            return false;

        // The entry is moved out and the lock released before deliver runs, so add on other
        // threads is not held up by a slow delivery.
        next.emplace (std::move (queue.front()));
        queue.pop_front();
    }

    deliver (next->inputId, next->message);
    // Decremented only after deliver returns, so isIdle stays false while a message is being
    // handled, not just while it waits.
    --undelivered;
    return true;
}
} // namespace pedal
