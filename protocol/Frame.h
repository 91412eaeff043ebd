#pragma once

// The pedal's SysEx frames, in both directions and in the firmware image.
// A frame is the start byte F0, the SysEx data, and the end byte F7.
//
// Every offset in this folder counts in the SysEx data: the bytes between F0
// and F7, which is what JUCE hands over (MidiMessage::getSysExData) and what
// the link keeps. In a whole frame, as the image stores it, data offset n is
// byte frameByte (n).
//
//   data offset 0-2   manufacturer identifier 00 7E 5A
//               3     device byte 00
//               4     model identifier
//               5     command
//               6...  payload; update frames carry a flag byte at 6 and a
//                     packed block from 7

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace protocol
{
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t startByte = 0xf0;
constexpr std::uint8_t endByte = 0xf7;
// Only F0 and F7 have bit 7 set; every byte between them is below it.
constexpr std::uint8_t highBit = 0x80;

constexpr std::array<std::uint8_t, 3> manufacturerId { 0x00, 0x7e, 0x5a };
constexpr std::uint8_t deviceByte = 0x00;
// The Zorvy's model identifier. The program reads the one to use from its
// image; the virtual pedal and the image packer start from this one.
constexpr std::uint8_t zorvyModelId = 0x1b;

constexpr std::size_t manufacturerOffset = 0;
constexpr std::size_t deviceOffset = 3;
constexpr std::size_t modelIdOffset = 4;
constexpr std::size_t commandOffset = 5;
constexpr std::size_t payloadOffset = 6;
// Header and command byte: anything shorter carries no meaning.
constexpr std::size_t minimumDataSize = payloadOffset;
// Update frames: the flag byte, then the packed block of a data frame.
constexpr std::size_t flagOffset = 6;
constexpr std::size_t blockOffset = 7;

// Where a data offset lies in the whole frame, behind F0.
constexpr std::size_t frameByte (std::size_t dataOffset)
{
    return dataOffset + 1;
}

// The whole frame's size for SysEx data of `dataSize` bytes.
constexpr std::size_t frameSize (std::size_t dataSize)
{
    return dataSize + 2;
}

constexpr std::uint8_t pingCommand = 0x00;
constexpr std::uint8_t pingAnswerCommand = 0x01;
// The pedal's reply to the SVN number query; the link takes any command but
// the ping answer's for reply data.
constexpr std::uint8_t svnReplyCommand = 0x02;
constexpr std::uint8_t svnNumberCommand = 0x03;
constexpr std::uint8_t beginCommand = 0x51;
constexpr std::uint8_t blockCommand = 0x52;

// The flag byte of update frames.
constexpr std::uint8_t blockFollowsFlag = 0x00; // data frames
constexpr std::uint8_t noBlockFlag = 0x01;      // opening and closing frames

// The SysEx data of a frame for the pedal `modelId`: header, command, payload.
Bytes buildFrameData (std::uint8_t modelId, std::uint8_t command, const Bytes& payload = {});

// The same wrapped in F0 ... F7, as the image stores it.
Bytes buildFrame (std::uint8_t modelId, std::uint8_t command, const Bytes& payload = {});

// Whether SysEx data of `size` bytes starts with the header of the pedal
// `modelId` and holds a command byte. Frames in both directions share it.
// Never reads past `size`; null data is no frame.
bool isPedalFrame (const std::uint8_t* data, std::size_t size, std::uint8_t modelId);
} // namespace protocol
