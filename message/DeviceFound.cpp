/*
 * Builds a found-pedal message holding the name and the port identity; equality checks the code
 * and the name only, so differing identities still compare equal.
 */
#include "message/DeviceFound.h"

namespace message
{
DeviceFound::DeviceFound (const juce::String& deviceNameIn, const juce::String& identityIn)
        : BaseMessage (MessageCode::deviceFound),
          deviceName (deviceNameIn),
          identity (identityIn)
{
}

bool DeviceFound::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    const auto& o = static_cast<const DeviceFound&> (other);
    return deviceName == o.deviceName;
}
} // namespace message
