#pragma once

#include <juce_core/juce_core.h>

namespace midi
{
// Where a port pair hands the pedal's replies that come in on its input:
// the SysEx data of one whole frame (without F0 and F7). Called on the port
// system's thread.
class ReplyReceiver
{
public:
    virtual ~ReplyReceiver() = default;

    virtual void replyArrived (const juce::uint8* data, int size) = 0;
};
} // namespace midi
