#pragma once

#include "message/BaseMessage.h"

namespace message
{
class DeviceFound : public BaseMessage
{
public:
    // `identityIn`: the identity of the pedal's ports, for those who tell
    // pedals apart; the view shows the name alone.
    explicit DeviceFound (const juce::String& deviceNameIn, const juce::String& identityIn = {});

    // By name, as the view sees it.
    bool equals (const BaseMessage& other) const override;

    const juce::String deviceName;
    const juce::String identity;
};
} // namespace message
