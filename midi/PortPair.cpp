/*
 * Holds one input and one output opened together and sorts what comes in on the input. Open starts
 * the input with the pair itself as callback, then opens the output. A ping answer sets an atomic
 * flag that hasAnswered reads, reply data goes on to the link, and anything else is dropped.
 */
#include "midi/PortPair.h"

#include "midi/SysexProtocol.h"

namespace midi
{
PortPair::PortPair (ReplyReceiver& linkToUse, const std::atomic<int>& modelIdToMatch)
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
    // The output is tried only once the input has opened. If the output fails, closePorts resets
    // the open input, so a false return leaves nothing open.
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

void PortPair::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // The model identifier is read fresh for each message, so a new value stored by the link's
    // next search applies at once.
    switch (sysex::classify (message, static_cast<juce::uint8> (modelId.load())))
    {
        case sysex::FrameKind::pingAnswer:
            answered.store (true);
            return;
        case sysex::FrameKind::replyData:
            link.replyArrived (message.getSysExData(), message.getSysExDataSize());
            return;
        case sysex::FrameKind::ignored:
            return;
    }
}

void PortPair::closePorts()
{
    input.reset();
    output.reset();
}
} // namespace midi
