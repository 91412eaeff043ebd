#pragma once

// The stand-in firmware binary that the project builds its image from, in
// place of a release from the pedal's makers (its layout:
// protocol/StandinLayout.h). The filler is a fixed xorshift32 sequence; it is
// not constant so that a lost, doubled or shuffled block changes the CRC.

#include "protocol/StandinLayout.h"
#include "tools/ImageFormat.h"

#include <optional>

namespace image_format
{
constexpr std::uint32_t standinFillerSeed = 0x5952565a; // "ZRVY", little-endian

constexpr std::int32_t standinSvnNumber = 1162;
constexpr const char* standinVersion = "1.2.00";
constexpr std::size_t standinBlockCount = 369;

// blocks × 512 bytes. The version text must fit into 16 bytes and there must
// be room for the filler (at least one block).
Bytes makeStandinFirmware (std::int32_t svnNumber = standinSvnNumber,
                           const std::string& version = standinVersion,
                           std::size_t blocks = standinBlockCount);

struct StandinValues
{
    std::int32_t svnNumber = 0;
    std::string version;
};

// The SVN number and version text in the header of `firmware` when it is the
// stand-in: byte for byte what makeStandinFirmware makes from those values and
// its size. Anything else, a stand-in with a single byte changed included,
// gives nothing: a release from the pedal's makers never matches by chance.
std::optional<StandinValues> recogniseStandin (const Bytes& firmware);
} // namespace image_format
