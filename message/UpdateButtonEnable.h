/*
 * A button-enable message with no payload; equality is by its code alone.
 */
#pragma once

#include "message/BaseMessage.h"

namespace message
{
class UpdateButtonEnable : public BaseMessage
{
public:
    UpdateButtonEnable() : BaseMessage (MessageCode::updateButtonEnable) {}
};
} // namespace message
