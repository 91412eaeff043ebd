/*
 * A button-disable message with no payload; any two compare equal by code.
 */
#pragma once

#include "message/BaseMessage.h"

namespace message
{
class UpdateButtonDisable : public BaseMessage
{
public:
    UpdateButtonDisable() : BaseMessage (MessageCode::updateButtonDisable) {}
};
} // namespace message
