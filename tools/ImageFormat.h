#pragma once

// The layout of the pedal's SysEx firmware image, and the packing, unpacking
// and checking of it. Shared by the command-line tools and the tests; the
// program itself never builds or checks an image, it only carries one.
//
// An image is a run of complete SysEx frames, back to back:
//   frame 0          opening frame  F0 00 7E 5A 00 mm 51 01 F7          (9 bytes)
//   frames 1 to n    data frames    F0 00 7E 5A 00 mm 52 00 <block> F7   (599 bytes)
//   frame n + 1      closing frame  F0 00 7E 5A 00 mm 52 01 F7          (9 bytes)
// mm is the model identifier. A block is 516 bytes before packing: the block
// index and the block count (16 bits each, big-endian) and 512 firmware bytes;
// it is packed seven bits to a byte into 590 bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace image_format
{
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t startByte = 0xf0;
constexpr std::uint8_t endByte = 0xf7;
constexpr std::array<std::uint8_t, 3> manufacturerId { 0x00, 0x7e, 0x5a };
constexpr std::uint8_t deviceByte = 0x00;
constexpr std::uint8_t beginCommand = 0x51;
constexpr std::uint8_t blockCommand = 0x52;
constexpr std::uint8_t flagBlockFollows = 0x00; // data frames
constexpr std::uint8_t flagNoBlock = 0x01;      // opening and closing frames
constexpr std::uint8_t defaultModelId = 0x1b;

// Offsets within a frame.
constexpr std::size_t manufacturerOffset = 1;
constexpr std::size_t deviceOffset = 4;
constexpr std::size_t modelIdOffset = 5;
constexpr std::size_t commandOffset = 6;
constexpr std::size_t flagOffset = 7;
constexpr std::size_t blockOffset = 8;

constexpr std::size_t payloadSize = 512;
constexpr std::size_t blockHeaderSize = 4; // index and count, big-endian
constexpr std::size_t blockSize = blockHeaderSize + payloadSize;
constexpr std::size_t groupSize = 7; // data bytes behind one carrier byte

constexpr std::size_t packedSize (std::size_t unpacked)
{
    return unpacked / groupSize * (groupSize + 1) + (unpacked % groupSize == 0 ? 0 : unpacked % groupSize + 1);
}

constexpr std::size_t packedBlockSize = packedSize (blockSize); // 590
constexpr std::size_t shortFrameSize = blockOffset + 1;         // 9
constexpr std::size_t dataFrameSize = blockOffset + packedBlockSize + 1; // 599
constexpr std::size_t maxBlockCount = 0xffff;

// CRC-32 as IEEE 802.3 and zlib's crc32 compute it.
std::uint32_t crc32 (const std::uint8_t* data, std::size_t size);

// Packs bytes seven bits to a byte: per group of up to seven bytes, a carrier
// byte whose bit 6 holds bit 7 of the first byte, bit 5 that of the second and
// so on, then the bytes with bit 7 cleared. The carrier bits of a short last
// group that belong to no byte are set to 1.
Bytes pack7 (const std::uint8_t* data, std::size_t size);

// The reverse of pack7; spare carrier bits are not looked at.
Bytes unpack7 (const std::uint8_t* packed, std::size_t size);

// The complete image for a firmware binary whose size is a non-zero multiple
// of 512 bytes, or an error text.
struct PackResult
{
    Bytes image;
    std::optional<std::string> error;
};
PackResult packImage (const Bytes& firmware, std::uint8_t modelId = defaultModelId);

// Where and why an image breaks the layout. Frames count from 0 (the opening
// frame), bytes from 0 within their frame.
struct ImageError
{
    std::size_t frame = 0;
    std::size_t frameByte = 0;
    std::size_t imageOffset = 0;
    std::string what;

    // "frame 12, byte 3 (image offset 7190): ..."
    std::string describe() const;
};

struct ImageSummary
{
    std::size_t bytes = 0;
    std::size_t frames = 0;
    std::uint8_t modelId = 0;
    std::size_t blocks = 0;
    Bytes firmware; // the payloads of all blocks, in block order
};

struct CheckResult
{
    ImageSummary summary; // complete only when there is no error
    std::optional<ImageError> error;
};

// Checks the frame layout only: frame boundaries and sizes, order, headers,
// flag bytes, block indices and count, spare carrier bits. What the firmware
// payload contains is not looked at.
CheckResult checkImage (const std::uint8_t* data, std::size_t size);
} // namespace image_format
