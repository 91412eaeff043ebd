#pragma once

#include "message/BaseMessage.h"

namespace message
{
// From the Controller to the view: the user asked to close while an update
// runs, which would leave the pedal half written; ask whether to close
// anyway. The answer comes back as a CloseRequest of Reason::confirmed.
class CloseConfirmationRequest : public BaseMessage
{
public:
    CloseConfirmationRequest() : BaseMessage (MessageCode::closeConfirmationRequest) {}
};
} // namespace message
