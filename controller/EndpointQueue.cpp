/*
 * Keeps each posted message with its recipient under a lock and, on the message thread, delivers
 * them oldest first, at most messagesPerTurn a turn.
 */
#include "controller/EndpointQueue.h"

#include "controller/Endpoint.h"

#include <algorithm>

namespace controller
{
void EndpointQueue::add (Endpoint& recipient, message::BaseMessage* message)
{
    {
        const juce::ScopedLock sl (lock);
        entries.push_back ({ &recipient, message });
    }

    // Posts a turn unless one is already waiting.
    triggerAsyncUpdate();
}

void EndpointQueue::forget (const Endpoint& recipient)
{
    const juce::ScopedLock sl (lock);
    entries.erase (std::remove_if (entries.begin(), entries.end(), [&recipient] (const Entry& e) { return e.recipient == &recipient; }),
                   entries.end());
}

void EndpointQueue::handleAsyncUpdate()
{
    for (int delivered = 0; delivered < messagesPerTurn; ++delivered)
        if (! deliverNext())
            return;

    // A full turn may leave messages waiting, so another turn is asked for; a turn that empties
    // the queue returns above without one.
    triggerAsyncUpdate();
}

// Delivers the oldest message; false when none is waiting.
bool EndpointQueue::deliverNext()
{
    Entry next;
    {
        const juce::ScopedLock sl (lock);
        if (entries.empty())
            return false;

        next = std::move (entries.front());
        entries.pop_front();
    }

    // Runs outside the lock, so the handler may post again or an endpoint be forgotten meanwhile;
    // next holds the message by its reference.
    next.recipient->processMessage (*next.message);
    return true;
}
} // namespace controller
