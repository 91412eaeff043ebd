/*
 * Holds the names of the pedals found; two lists are equal only with the same names in the same
 * order.
 */
#include "message/DeviceList.h"

namespace message
{
DeviceList::DeviceList (const juce::StringArray& deviceNamesIn)
        : BaseMessage (MessageCode::deviceList),
          deviceNames (deviceNamesIn)
{
}

bool DeviceList::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    return deviceNames == static_cast<const DeviceList&> (other).deviceNames;
}
} // namespace message
