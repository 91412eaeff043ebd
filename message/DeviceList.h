#pragma once

#include "message/BaseMessage.h"

namespace message
{
// Every pedal that the last search found, in the order it found them: the
// first is the one the link takes unless the user chooses another. Sent
// before the DeviceFound or DeviceNotFound of the same search.
class DeviceList : public BaseMessage
{
public:
    explicit DeviceList (const juce::StringArray& deviceNamesIn);

    bool equals (const BaseMessage& other) const override;

    const juce::StringArray deviceNames;
};
} // namespace message
