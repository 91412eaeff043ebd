#pragma once

#include "midi/PortSystem.h"

namespace midi
{
// A JUCE output. Sending returns once the system has taken the message; it
// reports nothing, so a cut or dropped SysEx shows only in the pedal's reply.
class JuceOutputPort : public OutputPort
{
public:
    explicit JuceOutputPort (std::unique_ptr<juce::MidiOutput> device);

    void send (const juce::MidiMessage& message) override;

private:
    std::unique_ptr<juce::MidiOutput> device;
};
} // namespace midi
