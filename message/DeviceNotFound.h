#pragma once

#include "message/BaseMessage.h"

namespace message
{
class DeviceNotFound : public BaseMessage
{
public:
    DeviceNotFound() : BaseMessage (MessageCode::deviceNotFound) {}
};
} // namespace message
