#pragma once

// The stand-in firmware binary that the project builds its image from, in
// place of a release from the pedal's makers. Layout, all integers
// little-endian:
//   bytes 0-3     the magic "ZRVY"
//   bytes 4-7     the SVN number, 32 bits
//   bytes 8-23    the version text, padded with zero bytes
//   bytes 24 to the last four: filler from a fixed xorshift32 sequence
//   last 4 bytes  CRC-32 of every byte before them
// The filler is not constant so that a lost, doubled or shuffled block changes
// the CRC.

#include "tools/ImageFormat.h"

namespace image_format
{
constexpr std::array<std::uint8_t, 4> standinMagic { 'Z', 'R', 'V', 'Y' };
constexpr std::size_t standinSvnOffset = 4;
constexpr std::size_t standinVersionOffset = 8;
constexpr std::size_t standinVersionSize = 16;
constexpr std::size_t standinFillerOffset = standinVersionOffset + standinVersionSize;
constexpr std::size_t standinCrcSize = 4;
constexpr std::uint32_t standinFillerSeed = 0x5952565a; // "ZRVY", little-endian

constexpr std::int32_t standinSvnNumber = 1162;
constexpr const char* standinVersion = "1.2.00";
constexpr std::size_t standinBlockCount = 369;

// blocks × 512 bytes. The version text must fit into 16 bytes and there must
// be room for the filler (at least one block).
Bytes makeStandinFirmware (std::int32_t svnNumber = standinSvnNumber,
                           const std::string& version = standinVersion,
                           std::size_t blocks = standinBlockCount);
} // namespace image_format
