/*
 * Builds a close request carrying its reason; two requests are equal only when both code and
 * reason match.
 */
#include "message/CloseRequest.h"

namespace message
{
CloseRequest::CloseRequest (Reason reasonIn)
        : BaseMessage (MessageCode::closeRequest),
          reason (reasonIn)
{
}

bool CloseRequest::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    return reason == static_cast<const CloseRequest&> (other).reason;
}
} // namespace message
