/*
 * Owns a JUCE output and sends each message through it at once, unscheduled.
 */
#include "midi/JuceOutputPort.h"

namespace midi
{
JuceOutputPort::JuceOutputPort (std::unique_ptr<juce::MidiOutput> output)
    : device (std::move (output))
{
}

void JuceOutputPort::send (const juce::MidiMessage& message)
{
    device->sendMessageNow (message);
}
} // namespace midi
