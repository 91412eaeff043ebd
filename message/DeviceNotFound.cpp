/*
 * Builds a not-found message holding whether the search goes on; equality compares the code and
 * that search state.
 */
#include "message/DeviceNotFound.h"

namespace message
{
DeviceNotFound::DeviceNotFound (Search searchIn)
        : BaseMessage (MessageCode::deviceNotFound),
          search (searchIn)
{
}

bool DeviceNotFound::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    return search == static_cast<const DeviceNotFound&> (other).search;
}
} // namespace message
