/*
 * An update request carrying only its code; any two are equal by code alone.
 */
#pragma once

#include "message/BaseMessage.h"

namespace message
{
class UpdateRequest : public BaseMessage
{
public:
    UpdateRequest() : BaseMessage (MessageCode::updateRequest) {}
};
} // namespace message
