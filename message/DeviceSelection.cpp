/*
 * Carries the name of the pedal the user chose; two selections are equal when code and name both
 * match exactly.
 */
#include "message/DeviceSelection.h"

namespace message
{
DeviceSelection::DeviceSelection (const juce::String& deviceNameIn)
        : BaseMessage (MessageCode::deviceSelection),
          deviceName (deviceNameIn)
{
}

bool DeviceSelection::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    return deviceName == static_cast<const DeviceSelection&> (other).deviceName;
}
} // namespace message
