/*
 * Builds an under-way message from its part and the seconds left; two are equal only when both
 * match, so sending with 5 seconds left differs from sending with 4.
 */
#include "message/UpdateUnderWay.h"

namespace message
{
UpdateUnderWay::UpdateUnderWay (Part partIn, int secondsLeftIn)
        : BaseMessage (MessageCode::updateUnderWay),
          part (partIn),
          secondsLeft (secondsLeftIn)
{
}

bool UpdateUnderWay::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    const auto& underWay = static_cast<const UpdateUnderWay&> (other);
    return part == underWay.part && secondsLeft == underWay.secondsLeft;
}
} // namespace message
