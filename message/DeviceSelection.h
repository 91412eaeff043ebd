#pragma once

#include "message/BaseMessage.h"

namespace message
{
// The user chose the pedal to update, by the name the DeviceList gave it.
class DeviceSelection : public BaseMessage
{
public:
    explicit DeviceSelection (const juce::String& deviceNameIn);

    bool equals (const BaseMessage& other) const override;

    const juce::String deviceName;
};
} // namespace message
