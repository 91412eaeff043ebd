/*
 * Stores the message code as its integer type; base equality compares only that code.
 */
#include "message/BaseMessage.h"

namespace message
{
BaseMessage::BaseMessage (MessageCode code) : type (static_cast<juce::int32> (code))
{
}

BaseMessage::~BaseMessage() = default;

bool BaseMessage::equals (const BaseMessage& other) const
{
    return type == other.type;
}
} // namespace message
