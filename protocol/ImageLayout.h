#pragma once

// The firmware image: a run of complete frames, back to back (whole frames,
// with F0 and F7):
//   frame 0          opening frame  F0 00 7E 5A 00 mm 51 01 F7          (9 bytes)
//   frames 1 to n    data frames    F0 00 7E 5A 00 mm 52 00 <block> F7   (599 bytes)
//   frame n + 1      closing frame  F0 00 7E 5A 00 mm 52 01 F7          (9 bytes)
// mm is the model identifier. A block is 516 bytes before packing: the block
// index and the block count (16 bits each, big-endian) and 512 firmware bytes;
// it is packed seven bits to a byte, spare bits set, into 590 bytes.

#include "protocol/SevenBit.h"

namespace protocol
{
constexpr std::size_t payloadSize = 512; // firmware bytes per block

// Offsets within an unpacked block.
constexpr std::size_t blockIndexOffset = 0;
constexpr std::size_t blockCountOffset = 2;
constexpr std::size_t blockHeaderSize = 4;
constexpr std::size_t blockPayloadOffset = blockHeaderSize;
constexpr std::size_t blockSize = blockHeaderSize + payloadSize;
constexpr std::size_t maxBlockCount = 0xffff;

constexpr SpareBits blockSpareBits = SpareBits::set;
constexpr std::size_t packedBlockSize = packedSize (blockSize); // 590

// Opening and closing frames end after their flag byte.
constexpr std::size_t shortFrameSize = frameSize (flagOffset + 1);                  // 9
constexpr std::size_t dataFrameSize = frameSize (blockOffset + packedBlockSize); // 599

constexpr std::uint16_t readBigEndian16 (const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t> ((bytes[0] << 8) | bytes[1]);
}
} // namespace protocol
