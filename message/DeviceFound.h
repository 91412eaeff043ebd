#pragma once

#include "message/BaseMessage.h"

namespace message
{
class DeviceFound : public BaseMessage
{
public:
    explicit DeviceFound (const juce::String& deviceNameIn);

    bool equals (const BaseMessage& other) const override;

    const juce::String deviceName;
};
} // namespace message
