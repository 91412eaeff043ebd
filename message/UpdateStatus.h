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
    // Failed before the first frame: the pedal shown when the update was
    // asked for did not answer.
    static constexpr juce::int32 pedalGone = 3;
    // Failed after the restart: more than one pedal that had not answered
    // beside the updated one answered, and none can be taken for it.
    static constexpr juce::int32 pedalNotIdentified = 4;

    explicit UpdateStatus (juce::int32 statusIn);

    bool equals (const BaseMessage& other) const override;

    const juce::int32 status;
};
} // namespace message
