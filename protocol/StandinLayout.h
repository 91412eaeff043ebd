#pragma once

// The stand-in firmware binary that the build makes in place of a release
// from the pedal's makers, and that the virtual pedal checks after an update.
// Layout, all integers little-endian:
//   bytes 0-3     the magic "ZRVY"
//   bytes 4-7     the SVN number, 32 bits
//   bytes 8-23    the version text, padded with zero bytes
//   bytes 24 to the last four: filler
//   last 4 bytes  CRC-32 of every byte before them

#include <array>
#include <cstddef>
#include <cstdint>

namespace protocol
{
constexpr std::array<std::uint8_t, 4> standinMagic { 'Z', 'R', 'V', 'Y' };
constexpr std::size_t standinSvnOffset = 4;
constexpr std::size_t standinVersionOffset = 8;
constexpr std::size_t standinVersionSize = 16;
constexpr std::size_t standinFillerOffset = standinVersionOffset + standinVersionSize;
constexpr std::size_t standinCrcSize = 4;

constexpr std::uint32_t readLittleEndian32 (const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t> (bytes[0]) | static_cast<std::uint32_t> (bytes[1]) << 8
           | static_cast<std::uint32_t> (bytes[2]) << 16 | static_cast<std::uint32_t> (bytes[3]) << 24;
}
} // namespace protocol
