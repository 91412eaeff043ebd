#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace pedal
{
// A device's side of a port: takes what the host sends to the device.
class MidiSink
{
public:
    virtual ~MidiSink() = default;

    // Called on the thread that carries the host's messages to the device.
    virtual void receive (const juce::MidiMessage& message) = 0;
};
} // namespace pedal
