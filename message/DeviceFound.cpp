#include "message/DeviceFound.h"

#include "protocol/BootMode.h"

namespace message
{
DeviceFound::DeviceFound (const juce::String& deviceNameIn)
        : BaseMessage (MessageCode::deviceFound),
          deviceName (deviceNameIn)
{
}

bool DeviceFound::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    const auto& o = static_cast<const DeviceFound&> (other);
    return deviceName == o.deviceName;
}

bool DeviceFound::isBootModeName (const juce::String& name)
{
    return protocol::isBootModeName (name.toStdString());
}
} // namespace message
