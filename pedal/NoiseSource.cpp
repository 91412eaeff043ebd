#include "pedal/NoiseSource.h"

#include "protocol/SvnNumber.h"

namespace pedal
{
namespace
{
juce::MidiMessage fromBytes (const protocol::Bytes& bytes)
{
    return juce::MidiMessage (bytes.data(), static_cast<int> (bytes.size()));
}

// The revision that the replies among the noise carry.
constexpr juce::int32 strangerRevision = 7;

protocol::Bytes replyFrom (juce::uint8 modelId)
{
    return protocol::buildFrame (modelId, protocol::svnReplyCommand, protocol::svnReplyPayload (strangerRevision));
}

protocol::Bytes withDataByte (protocol::Bytes frame, size_t dataOffset, juce::uint8 value)
{
    frame[protocol::frameByte (dataOffset)] = value;
    return frame;
}

// The first `dataSize` bytes of a frame's data, wrapped in F0 ... F7.
protocol::Bytes cutShort (juce::uint8 modelId, size_t dataSize)
{
    auto frame = protocol::buildFrame (modelId, protocol::pingAnswerCommand);
    frame.resize (protocol::frameByte (dataSize));
    frame.push_back (protocol::endByte);
    return frame;
}

juce::Array<juce::MidiMessage> noiseFor (juce::uint8 mm)
{
    const auto otherModel = static_cast<juce::uint8> (mm + 1);
    return {
        fromBytes (withDataByte (replyFrom (mm), protocol::manufacturerOffset + 2, 0x5b)), // another maker
        fromBytes (withDataByte (replyFrom (mm), protocol::deviceOffset, 0x01)),           // another device byte
        fromBytes (replyFrom (otherModel)),                                                // another model
        fromBytes (protocol::buildFrame (otherModel, protocol::pingAnswerCommand)),       // another model's ping answer
        fromBytes (cutShort (mm, protocol::commandOffset)), // the header without a command byte
        fromBytes (cutShort (mm, 2)),
        fromBytes (cutShort (mm, 0)),
        juce::MidiMessage::noteOn (1, 64, static_cast<juce::uint8> (100)),
        juce::MidiMessage::controllerEvent (1, 7, 100),
        juce::MidiMessage::midiClock(),
    };
}
} // namespace

NoiseSource::NoiseSource (juce::uint8 mm)
    : messages (noiseFor (mm))
{
}

juce::MidiMessage NoiseSource::next()
{
    auto message = messages[nextIndex];
    nextIndex = (nextIndex + 1) % messages.size();
    return message;
}

const juce::Array<juce::MidiMessage>& NoiseSource::getAll() const
{
    return messages;
}
} // namespace pedal
