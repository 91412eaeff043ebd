#pragma once

#include "controller/ControllerIF.h"

namespace controller
{
// The endpoint shape that the Model, the Downloader and the view share: like
// ControllerIF, plus the link back to the Controller that every answer goes
// to. The tag gives each component an interface type of its own.
template <typename ComponentTag>
class ControllerClient : private juce::MessageListener
{
public:
    explicit ControllerClient (ControllerIF* controllerToUse) : controller (controllerToUse) {}
    ~ControllerClient() override = default;

    // Takes ownership of a heap-made message; may be called from any thread.
    virtual void post (message::BaseMessage* message) { postMessage (message); }

    virtual void processMessage (const message::BaseMessage& message) = 0;

protected:
    ControllerIF* const controller;

private:
    void handleMessage (const juce::Message& message) override
    {
        processMessage (static_cast<const message::BaseMessage&> (message));
    }
};
} // namespace controller
