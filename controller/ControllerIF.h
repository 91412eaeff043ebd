#pragma once

#include "message/BaseMessage.h"

namespace controller
{
// The Controller's endpoint: the one place where the other components post
// their messages. The message thread hands each one to processMessage, one at
// a time, in the order of posting.
class ControllerIF : private juce::MessageListener
{
public:
    ~ControllerIF() override = default;

    // Takes ownership of a heap-made message; may be called from any thread.
    virtual void post (message::BaseMessage* message) { postMessage (message); }

    virtual void processMessage (const message::BaseMessage& message) = 0;

private:
    void handleMessage (const juce::Message& message) override
    {
        processMessage (static_cast<const message::BaseMessage&> (message));
    }
};
} // namespace controller
