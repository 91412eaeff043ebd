#pragma once

#include "message/BaseMessage.h"

namespace message
{
// An update is under way: which part of it, and how long it still takes by
// its plan, in whole seconds rounded up. Said again whenever either changes,
// so that the user knows how long to keep the pedal connected.
class UpdateUnderWay : public BaseMessage
{
public:
    enum class Part
    {
        sending,
        restarting
    };

    UpdateUnderWay (Part partIn, int secondsLeftIn);

    bool equals (const BaseMessage& other) const override;

    const Part part;
    const int secondsLeft;
};
} // namespace message
