#include "midi/SysexProtocol.h"

#include "protocol/SevenBit.h"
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
    if (size <= 0 || ! protocol::isPedalFrame (data, static_cast<std::size_t> (size), modelId))
        return FrameKind::ignored;

    return data[protocol::commandOffset] == protocol::pingAnswerCommand ? FrameKind::pingAnswer : FrameKind::replyData;
}

FrameKind classify (const juce::MidiMessage& message, juce::uint8 modelId)
{
    const auto size = message.getRawDataSize();
    if (! message.isSysEx() || size < 2 || message.getRawData()[size - 1] != protocol::endByte)
        return FrameKind::ignored;

    return classify (message.getSysExData(), message.getSysExDataSize(), modelId);
}

std::optional<juce::int32> readSvnNumber (const juce::Array<juce::uint8>& replyFrameData)
{
    const auto size = static_cast<std::size_t> (replyFrameData.size());
    if (size <= protocol::payloadOffset)
        return std::nullopt;

    const auto unpacked = protocol::unpack7 (replyFrameData.begin() + protocol::payloadOffset, size - protocol::payloadOffset);
    if (unpacked.size() < protocol::svnNumberSize)
        return std::nullopt;

    juce::uint32 value = 0;
    for (auto i = protocol::svnNumberSize; i-- > 0;)
        value = (value << 8) | unpacked[i];

    return static_cast<juce::int32> (value);
}
} // namespace midi::sysex
