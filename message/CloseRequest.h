#pragma once

#include "message/BaseMessage.h"

namespace message
{
// Asks the Controller to end the program. Closing in the middle of an
// interactive update first brings up a question (CloseConfirmationRequest);
// `reason` tells a request that may bring it up from one that answers it.
class CloseRequest : public BaseMessage
{
public:
    enum class Reason
    {
        // The user closed the window, or the run ended by itself.
        asked,
        // The user answered the question: close anyway.
        confirmed,
        // The user closed the window once more while the question was open.
        askedAgain
    };

    explicit CloseRequest (Reason reasonIn = Reason::asked);

    bool equals (const BaseMessage& other) const override;

    const Reason reason;
};
} // namespace message
