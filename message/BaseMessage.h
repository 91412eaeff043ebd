#pragma once

#include "message/MessageCode.h"

#include <juce_events/juce_events.h>

namespace message
{
// A message that one component posts to another's endpoint. Receivers
// dispatch on `type` alone and then read the message as the class that the
// code names, so every concrete class owns a code of its own.
class BaseMessage : public juce::Message
{
public:
    explicit BaseMessage (MessageCode code);
    ~BaseMessage() override;

    // Same code, and for classes with a payload the same payload.
    virtual bool equals (const BaseMessage& other) const;

    MessageCode getCode() const noexcept { return static_cast<MessageCode> (type); }

    const juce::int32 type;
};
} // namespace message
