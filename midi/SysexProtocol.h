#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

// The pedal's SysEx frames. Offsets count in the SysEx data, the bytes
// between F0 and F7, which is what JUCE hands over and what the link keeps.
namespace midi::sysex
{
constexpr juce::uint8 startByte = 0xf0;
constexpr juce::uint8 endByte = 0xf7;

// Manufacturer identifier 00 7E 5A and device byte 00; the model identifier follows.
constexpr std::array<juce::uint8, 4> headerPrefix { 0x00, 0x7e, 0x5a, 0x00 };
constexpr int modelIdOffset = 4;
constexpr int headerSize = 5;
constexpr int commandOffset = 5;
constexpr int payloadOffset = 6;
// Header and command byte: anything shorter carries no meaning.
constexpr int minimumFrameDataSize = 6;
// Data frames and the stored opening and closing frames carry a flag byte first.
constexpr int flagOffset = 6;
constexpr int blockOffset = 7;

constexpr juce::uint8 PingCommand = 0x00;
constexpr juce::uint8 PingAnswerCommand = 0x01;
constexpr juce::uint8 SvnNumberCommand = 0x03;
constexpr juce::uint8 BeginCommand = 0x51;
constexpr juce::uint8 BlockCommand = 0x52;

constexpr juce::uint8 blockFollowsFlag = 0x00;
constexpr juce::uint8 openingOrClosingFlag = 0x01;

// Seven data bytes per group after one carrier byte.
constexpr int packedGroupSize = 7;

enum class FrameKind
{
    ignored,
    pingAnswer,
    replyData
};

// The inner part of a frame (header, command, payload), which the link wraps in F0 ... F7.
juce::Array<juce::uint8> buildFrameData (juce::uint8 modelId, juce::uint8 command, const juce::Array<juce::uint8>& payload = {});
juce::Array<juce::uint8> buildPing (juce::uint8 modelId);
juce::Array<juce::uint8> buildSvnNumberQuery (juce::uint8 modelId);

// Whether SysEx data of `size` bytes starts with the header of the pedal
// `modelId` and holds a command byte. Frames in both directions share it.
bool isPedalFrame (const juce::uint8* data, int size, juce::uint8 modelId);

// What the link makes of received SysEx data. Data shorter than header and
// command byte is ignored, never read past its end.
FrameKind classify (const juce::uint8* data, int size, juce::uint8 modelId);

// Unpacks 7-bit groups: a carrier byte whose bit 6 holds bit 7 of the first
// following byte, bit 5 that of the second, and so on.
juce::Array<juce::uint8> unpack7Bit (const juce::uint8* packed, int size);
// The inverse; spare carrier bits of a short last group stay 0.
juce::Array<juce::uint8> pack7Bit (const juce::Array<juce::uint8>& bytes);

// The SVN number in the SysEx data of one reply frame: the first four
// unpacked payload bytes, least significant first. Empty when the payload
// unpacks to fewer than four bytes.
std::optional<juce::int32> readSvnNumber (const juce::Array<juce::uint8>& replyFrameData);
} // namespace midi::sysex
