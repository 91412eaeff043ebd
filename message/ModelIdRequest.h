/*
 * Carries only its code, so any two of these compare equal.
 */
#pragma once

#include "message/BaseMessage.h"

namespace message
{
class ModelIdRequest : public BaseMessage
{
public:
    ModelIdRequest() : BaseMessage (MessageCode::modelIdRequest) {}
};
} // namespace message
