#include "controller/EndpointQueue.h"
#include "support/MessageLoop.h"
#include "support/RecordingEndpoint.h"

#include <gtest/gtest.h>

#include <thread>

using message::MessageCode;
using testing_support::RecordingClient;
using testing_support::RecordingController;
using testing_support::runUntil;

namespace
{
// Re-posts the first message it receives to itself, and records the order.
struct SelfPostingEndpoint : RecordingClient
{
    using RecordingClient::RecordingClient;

    void processMessage (const message::BaseMessage& m) override
    {
        RecordingClient::processMessage (m);
        if (received.size() == 1)
            post (new message::CloseRequest());
    }
};

// Posts itself one message after another until it has received `hops`: a
// chain like the collection of the update's frames.
struct ChainEndpoint : RecordingClient
{
    explicit ChainEndpoint (size_t hopsToMake) : RecordingClient (nullptr), hops (hopsToMake) {}

    void processMessage (const message::BaseMessage& m) override
    {
        RecordingClient::processMessage (m);
        if (received.size() < hops)
            post (new message::NextPackageRequest());
    }

    const size_t hops;
};

// Counts what reaches the primitive post, which stand-in endpoints override.
struct CountingController : RecordingController
{
    void post (message::BaseMessage* m) override
    {
        ++posted;
        RecordingController::post (m);
    }

    int posted = 0;
};
} // namespace

TEST (Endpoint, MessagesFromTwoThreadsArriveInPostingOrder)
{
    RecordingClient endpoint (nullptr);
    constexpr int count = 500;

    // A thread the test owns and joins: a self-deleting juce::Thread::launch
    // can be destroyed while its launcher still holds its start lock.
    std::thread poster ([&endpoint] {
        for (int i = 0; i < count; ++i)
            endpoint.post (new message::ProgressUpdate (i));
    });
    const bool allArrived = runUntil ([&] { return endpoint.received.size() == count; });
    poster.join();
    ASSERT_TRUE (allArrived);

    for (int i = 0; i < count; ++i)
        EXPECT_EQ (endpoint.at<message::ProgressUpdate> (static_cast<size_t> (i)).progress, i);
}

TEST (Endpoint, SelfPostIsHandledAfterEverythingAlreadyQueued)
{
    SelfPostingEndpoint endpoint (nullptr);

    endpoint.post (new message::HelpRequest());
    endpoint.post (new message::UpdateRequest());
    endpoint.post (new message::TextMessage ("last before the self-post"));
    ASSERT_TRUE (runUntil ([&] { return endpoint.received.size() == 4; }));

    EXPECT_EQ (endpoint.codes(), (std::vector<MessageCode> { MessageCode::helpRequest, MessageCode::updateRequest,
                                                             MessageCode::textMessage, MessageCode::closeRequest }));
}

// A chain of hops goes through the system's message queue once per turn, not
// once per hop (under Wine each of those costs a round trip through the
// Win32 queue); a chain longer than a turn lets the system's own messages in.
TEST (Endpoint, ChainOfHopsTakesTheSystemQueueOncePerTurn)
{
    constexpr auto turn = static_cast<size_t> (controller::EndpointQueue::messagesPerTurn);
    struct Case
    {
        size_t hops;
        size_t deliveredBeforeTheSystemsNextMessage;
    };
    const Case cases[] { { 100, 100 }, { turn + 100, turn } };

    for (const auto& c : cases)
    {
        ChainEndpoint endpoint (c.hops);
        endpoint.post (new message::NextPackageRequest());
        size_t seenBySystemMessage = 0;
        juce::MessageManager::callAsync ([&] { seenBySystemMessage = endpoint.received.size(); });

        ASSERT_TRUE (runUntil ([&] { return endpoint.received.size() == c.hops && seenBySystemMessage > 0; })) << c.hops << " hops";
        EXPECT_EQ (seenBySystemMessage, c.deliveredBeforeTheSystemsNextMessage) << c.hops << " hops";
    }
}

TEST (Endpoint, RepostingDeliversTheSameObjectWithItsPayload)
{
    RecordingClient first (nullptr), second (nullptr);

    first.post (new message::DeviceFound ("Zorvy boot"));
    ASSERT_TRUE (runUntil ([&] { return first.received.size() == 1; }));
    second.post (first.received[0].get());
    ASSERT_TRUE (runUntil ([&] { return second.received.size() == 1; }));

    EXPECT_EQ (second.received[0].get(), first.received[0].get());
    EXPECT_EQ (second.at<message::DeviceFound> (0).deviceName, "Zorvy boot");
}

TEST (Endpoint, MessageToADestroyedEndpointRunsNoHandlerAndIsFreed)
{
    RecordingClient witness (nullptr);
    juce::Message::Ptr held (new message::TextMessage ("orphan"));
    {
        RecordingClient doomed (nullptr);
        doomed.post (static_cast<message::BaseMessage*> (held.get()));
    }
    witness.post (new message::HelpRequest());
    ASSERT_TRUE (runUntil ([&] { return witness.received.size() == 1; }));

    EXPECT_EQ (held->getReferenceCount(), 1) << "the queue let go of it";
}

TEST (Endpoint, TypedPostAndForwardGoThroughThePrimitive)
{
    CountingController endpoint;
    controller::ControllerIF& asComponentsHoldIt = endpoint;

    asComponentsHoldIt.post<message::SVNUpdate> (1162, 2);
    ASSERT_TRUE (runUntil ([&] { return endpoint.received.size() == 1; }));
    asComponentsHoldIt.forward (*endpoint.received[0]);
    ASSERT_TRUE (runUntil ([&] { return endpoint.received.size() == 2; }));

    EXPECT_EQ (endpoint.posted, 2);
    EXPECT_EQ (endpoint.received[1].get(), endpoint.received[0].get()) << "forwarding passes on the very object";
    EXPECT_EQ (endpoint.at<message::SVNUpdate> (1).svnNumber, 1162);
    EXPECT_EQ (endpoint.at<message::SVNUpdate> (1).source, 2);
}
