#include "midi/PortPair.h"

#include "midi/SysexProtocol.h"

namespace midi
{
PortPair::PortPair (juce::MidiInputCallback& linkToUse, const std::atomic<int>& modelIdToMatch)
    : link (linkToUse),
      modelId (modelIdToMatch)
{
}

// The input goes first: once it is closed no callback runs that could touch the rest.
PortPair::~PortPair()
{
    closePorts();
}

bool PortPair::open (PortSystem& ports, int inputIndex, int outputIndex)
{
    input = ports.openInput (inputIndex, *this);
    if (input != nullptr)
        output = ports.openOutput (outputIndex);

    if (output != nullptr)
        return true;

    closePorts();
    return false;
}

void PortPair::send (const juce::MidiMessage& message)
{
    if (output != nullptr)
        output->send (message);
}

bool PortPair::hasAnswered() const
{
    return answered.load();
}

void PortPair::handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message)
{
    if (message.isSysEx()
        && sysex::classify (message.getSysExData(), message.getSysExDataSize(), static_cast<juce::uint8> (modelId.load())) == sysex::FrameKind::pingAnswer)
    {
        answered.store (true);
        return;
    }

    link.handleIncomingMidiMessage (source, message);
}

void PortPair::closePorts()
{
    input.reset();
    output.reset();
}
} // namespace midi
