/*
 * A help request with no payload; equality is by its code alone.
 */
#pragma once

#include "message/BaseMessage.h"

namespace message
{
class HelpRequest : public BaseMessage
{
public:
    HelpRequest() : BaseMessage (MessageCode::helpRequest) {}
};
} // namespace message
