/*
 * An SVN number request with no payload; it is compared by its code only.
 */
#pragma once

#include "message/BaseMessage.h"

namespace message
{
class SVNNumberRequest : public BaseMessage
{
public:
    SVNNumberRequest() : BaseMessage (MessageCode::svnNumberRequest) {}
};
} // namespace message
