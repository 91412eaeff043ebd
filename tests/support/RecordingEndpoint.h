#pragma once

#include "controller/ControllerClient.h"
#include "message/Messages.h"

#include <vector>

namespace testing_support
{
// Keeps every message delivered to it, so that tests can check what a
// component posted, in which order, and with which payload.
template <typename Endpoint>
class Recording : public Endpoint
{
public:
    using Endpoint::Endpoint;

    void processMessage (const message::BaseMessage& m) override
    {
        received.emplace_back (const_cast<message::BaseMessage*> (&m));
    }

    std::vector<message::MessageCode> codes() const
    {
        std::vector<message::MessageCode> result;
        for (const auto& m : received)
            result.push_back (m->getCode());
        return result;
    }

    template <typename MessageClass>
    const MessageClass& at (size_t index) const
    {
        return static_cast<const MessageClass&> (*received.at (index));
    }

    std::vector<juce::ReferenceCountedObjectPtr<message::BaseMessage>> received;
};

struct RecordingTag;
using RecordingClient = Recording<controller::ControllerClient<RecordingTag>>;
using RecordingController = Recording<controller::ControllerIF>;
} // namespace testing_support
