/*
 * Builds a verdict message holding a status integer; equality compares the code and then the
 * status, so a succeeded verdict never equals a failed one.
 */
#include "message/UpdateStatus.h"

namespace message
{
UpdateStatus::UpdateStatus (juce::int32 statusIn)
        : BaseMessage (MessageCode::updateStatus),
          status (statusIn)
{
}

bool UpdateStatus::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    const auto& o = static_cast<const UpdateStatus&> (other);
    return status == o.status;
}
} // namespace message
