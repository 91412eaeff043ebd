/*
 * A next-package request that carries nothing but its code and is compared by code.
 */
#pragma once

#include "message/BaseMessage.h"

namespace message
{
class NextPackageRequest : public BaseMessage
{
public:
    NextPackageRequest() : BaseMessage (MessageCode::nextPackageRequest) {}
};
} // namespace message
