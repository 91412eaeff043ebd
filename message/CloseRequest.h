#pragma once

#include "message/BaseMessage.h"

namespace message
{
// Asks the Controller to end the program. `confirmed`: the user has already
// answered the question that closing in the middle of an update brings up
// (CloseConfirmationRequest), or closed once more while it was open.
class CloseRequest : public BaseMessage
{
public:
    explicit CloseRequest (bool confirmedIn = false);

    bool equals (const BaseMessage& other) const override;

    const bool confirmed;
};
} // namespace message
