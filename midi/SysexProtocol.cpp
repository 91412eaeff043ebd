/*
 * Adapts the shared protocol functions to JUCE types. Both requests are built as bare frame data
 * by protocol::buildFrameData and copied into a juce::Array. Classification and SVN reading pass
 * raw pointers and sizes straight through to protocol.
 */
#include "midi/SysexProtocol.h"

#include "protocol/SvnNumber.h"

namespace midi::sysex
{
namespace
{
juce::Array<juce::uint8> request (juce::uint8 modelId, juce::uint8 command)
{
    const auto data = protocol::buildFrameData (modelId, command);
    return juce::Array<juce::uint8> (data.data(), static_cast<int> (data.size()));
}
} // namespace

juce::Array<juce::uint8> buildPing (juce::uint8 modelId)
{
    return request (modelId, protocol::pingCommand);
}

juce::Array<juce::uint8> buildSvnNumberQuery (juce::uint8 modelId)
{
    return request (modelId, protocol::svnNumberCommand);
}

FrameKind classify (const juce::uint8* data, int size, juce::uint8 modelId)
{
    // Zero and negative sizes stop here, before the signed size is cast to std::size_t, where a
    // negative value would become huge.
    if (size <= 0)
        return FrameKind::ignored;

    return protocol::classifySysExData (data, static_cast<std::size_t> (size), modelId);
}

FrameKind classify (const juce::MidiMessage& message, juce::uint8 modelId)
{
    return protocol::classifyMessage (message.getRawData(), static_cast<std::size_t> (message.getRawDataSize()), modelId);
}

std::optional<juce::int32> readSvnNumber (const juce::Array<juce::uint8>& replyFrameData)
{
    return protocol::readSvnNumber (replyFrameData.begin(), static_cast<std::size_t> (replyFrameData.size()));
}
} // namespace midi::sysex
