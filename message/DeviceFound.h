#pragma once

#include "message/BaseMessage.h"

namespace message
{
class DeviceFound : public BaseMessage
{
public:
    explicit DeviceFound (const juce::String& deviceNameIn);

    bool equals (const BaseMessage& other) const override;

    // The pedal is in its boot mode when its port name says "boot", in any
    // case: protocol's rule, which the web page shares. The one rule for the
    // button, the status line and every start of sending.
    static bool isBootModeName (const juce::String& name);

    const juce::String deviceName;
};
} // namespace message
