#pragma once

#include "message/BaseMessage.h"

namespace message
{
// The verdict of an update.
class UpdateStatus : public BaseMessage
{
public:
    static constexpr juce::int32 succeeded = 0;
    static constexpr juce::int32 failed = 1;
    // Failed before the first frame: the pedal found at the start of sending
    // was not in its boot mode, so it was sent nothing.
    static constexpr juce::int32 notInBootMode = 2;

    explicit UpdateStatus (juce::int32 statusIn);

    bool equals (const BaseMessage& other) const override;

    const juce::int32 status;
};
} // namespace message
