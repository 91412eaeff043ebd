#include "midi/SysexProtocol.h"

namespace midi::sysex
{
namespace
{
constexpr int svnNumberSize = 4;
constexpr juce::uint8 lowSevenBits = 0x7f;
constexpr juce::uint8 highBit = 0x80;
constexpr int firstCarrierBit = 6;
} // namespace

juce::Array<juce::uint8> buildFrameData (juce::uint8 modelId, juce::uint8 command, const juce::Array<juce::uint8>& payload)
{
    juce::Array<juce::uint8> data;
    for (auto byte : headerPrefix)
        data.add (byte);
    data.add (modelId);
    data.add (command);
    data.addArray (payload);
    return data;
}

juce::Array<juce::uint8> buildPing (juce::uint8 modelId)
{
    return buildFrameData (modelId, PingCommand);
}

juce::Array<juce::uint8> buildSvnNumberQuery (juce::uint8 modelId)
{
    return buildFrameData (modelId, SvnNumberCommand);
}

bool isPedalFrame (const juce::uint8* data, int size, juce::uint8 modelId)
{
    if (data == nullptr || size < minimumFrameDataSize)
        return false;

    for (size_t i = 0; i < headerPrefix.size(); ++i)
        if (data[i] != headerPrefix[i])
            return false;

    return data[modelIdOffset] == modelId;
}

FrameKind classify (const juce::uint8* data, int size, juce::uint8 modelId)
{
    if (! isPedalFrame (data, size, modelId))
        return FrameKind::ignored;

    return data[commandOffset] == PingAnswerCommand ? FrameKind::pingAnswer : FrameKind::replyData;
}

juce::Array<juce::uint8> unpack7Bit (const juce::uint8* packed, int size)
{
    juce::Array<juce::uint8> bytes;
    for (int carrierIndex = 0; carrierIndex < size; carrierIndex += packedGroupSize + 1)
    {
        const auto carrier = packed[carrierIndex];
        const auto groupEnd = juce::jmin (size, carrierIndex + 1 + packedGroupSize);
        for (int i = carrierIndex + 1; i < groupEnd; ++i)
        {
            const auto carrierBit = firstCarrierBit - (i - carrierIndex - 1);
            const auto high = ((carrier >> carrierBit) & 1) != 0 ? highBit : 0;
            bytes.add (static_cast<juce::uint8> ((packed[i] & lowSevenBits) | high));
        }
    }
    return bytes;
}

juce::Array<juce::uint8> pack7Bit (const juce::Array<juce::uint8>& bytes)
{
    juce::Array<juce::uint8> packed;
    for (int groupStart = 0; groupStart < bytes.size(); groupStart += packedGroupSize)
    {
        const auto groupEnd = juce::jmin (bytes.size(), groupStart + packedGroupSize);
        juce::uint8 carrier = 0;
        for (int i = groupStart; i < groupEnd; ++i)
            if ((bytes[i] & highBit) != 0)
                carrier = static_cast<juce::uint8> (carrier | (1 << (firstCarrierBit - (i - groupStart))));

        packed.add (carrier);
        for (int i = groupStart; i < groupEnd; ++i)
            packed.add (static_cast<juce::uint8> (bytes[i] & lowSevenBits));
    }
    return packed;
}

std::optional<juce::int32> readSvnNumber (const juce::Array<juce::uint8>& replyFrameData)
{
    if (replyFrameData.size() <= payloadOffset)
        return std::nullopt;

    const auto unpacked = unpack7Bit (replyFrameData.begin() + payloadOffset, replyFrameData.size() - payloadOffset);
    if (unpacked.size() < svnNumberSize)
        return std::nullopt;

    juce::uint32 value = 0;
    for (int i = svnNumberSize; --i >= 0;)
        value = (value << 8) | unpacked[i];

    return static_cast<juce::int32> (value);
}
} // namespace midi::sysex
