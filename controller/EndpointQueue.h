#pragma once

#include "message/BaseMessage.h"

#include <deque>

namespace controller
{
class Endpoint;

// The one queue that the messages of every endpoint wait in, first in, first
// out, whichever thread posted them. The message thread delivers them in
// turns: a turn goes on with the messages posted while it runs, so a chain of
// hops (a request, its answer, the next request, ...) costs the system's
// message queue one message per turn instead of one per hop. On Windows each
// of those is a round trip through the Win32 queue of JUCE's hidden window,
// which under Wine on a busy machine takes milliseconds: collecting the
// update's frames, about 1,900 hops, took seconds before the opening frame.
class EndpointQueue : private juce::AsyncUpdater
{
public:
    // At most this many messages a turn; then the system's other messages
    // (paints, clicks, timers) have theirs.
    static constexpr int messagesPerTurn = 500;

    // May be called from any thread.
    void add (Endpoint& recipient, message::BaseMessage* message);

    // Drops the messages still waiting for `recipient`, which is going away.
    void forget (const Endpoint& recipient);

private:
    struct Entry
    {
        Endpoint* recipient = nullptr;
        juce::ReferenceCountedObjectPtr<message::BaseMessage> message;
    };

    void handleAsyncUpdate() override;
    bool deliverNext();

    juce::CriticalSection lock;
    std::deque<Entry> entries;
};
} // namespace controller
