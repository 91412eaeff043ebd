#include "message/CloseRequest.h"

namespace message
{
CloseRequest::CloseRequest (bool confirmedIn)
        : BaseMessage (MessageCode::closeRequest),
          confirmed (confirmedIn)
{
}

bool CloseRequest::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    return confirmed == static_cast<const CloseRequest&> (other).confirmed;
}
} // namespace message
