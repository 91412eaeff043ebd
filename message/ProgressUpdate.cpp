/*
 * Builds a progress message holding a double; equality compares the values exactly, so 0.5 and
 * 0.5000001 are unequal.
 */
#include "message/ProgressUpdate.h"

namespace message
{
ProgressUpdate::ProgressUpdate (double progressIn)
        : BaseMessage (MessageCode::progressUpdate),
          progress (progressIn)
{
}

bool ProgressUpdate::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    const auto& o = static_cast<const ProgressUpdate&> (other);
    return progress == o.progress;
}
} // namespace message
