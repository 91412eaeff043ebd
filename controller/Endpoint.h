#pragma once

#include "controller/EndpointQueue.h"
#include "message/BaseMessage.h"

#include <type_traits>
#include <utility>

namespace controller
{
// What every endpoint shares: the message thread hands each message posted
// to it to processMessage, one at a time, in the order of posting across all
// endpoints. A message still waiting when its endpoint goes is dropped.
class Endpoint
{
public:
    virtual ~Endpoint() { queue->forget (*this); }

    // Takes ownership of a heap-made message; may be called from any thread.
    virtual void post (message::BaseMessage* message) { queue->add (*this, message); }

    // Makes a T from `args` and posts it.
    template <typename T, typename... Args>
    void post (Args&&... args)
    {
        static_assert (std::is_base_of_v<message::BaseMessage, T>, "only messages are posted");
        post (new T (std::forward<Args> (args)...));
    }

    // Passes on a message that is being delivered: the very object is posted
    // again, and its reference count keeps it alive until that next delivery.
    void forward (const message::BaseMessage& message)
    {
        post (const_cast<message::BaseMessage*> (&message));
    }

    virtual void processMessage (const message::BaseMessage& message) = 0;

private:
    // Shared by all endpoints while any exists.
    juce::SharedResourcePointer<EndpointQueue> queue;
};
} // namespace controller
