#pragma once

#include "message/BaseMessage.h"

namespace message
{
class CloseRequest : public BaseMessage
{
public:
    CloseRequest() : BaseMessage (MessageCode::closeRequest) {}
};
} // namespace message
