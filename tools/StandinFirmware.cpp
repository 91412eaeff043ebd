/*
 * Builds a firmware image of whole payload blocks: a header with magic, SVN number and version
 * text, xorshift filler, and a trailing CRC-32. recogniseStandin reads the header values back and
 * rebuilds the image from them. This works only because makeStandinFirmware is deterministic: the
 * same values and block count always give the same bytes.
 */
#include "tools/StandinFirmware.h"

#include "protocol/Crc32.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace image_format
{
namespace
{
using namespace protocol;

// Writes the value least significant byte first; for example, 0x12345678 becomes 78 56 34 12.
void putLittleEndian32 (std::uint8_t* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t> ((value >> (8 * i)) & 0xff);
}
} // namespace

Bytes makeStandinFirmware (std::int32_t svnNumber, const std::string& version, std::size_t blocks)
{
    assert (version.size() <= standinVersionSize);
    assert (blocks >= 1);

    // The image starts zero-filled, so version bytes past the text stay zero, and strnlen in
    // recogniseStandin stops there.
    Bytes firmware (blocks * payloadSize, 0);
    std::copy (standinMagic.begin(), standinMagic.end(), firmware.begin());
    putLittleEndian32 (firmware.data() + standinSvnOffset, static_cast<std::uint32_t> (svnNumber));
    std::memcpy (firmware.data() + standinVersionOffset, version.data(), version.size());

    const auto crcOffset = firmware.size() - standinCrcSize;
    auto state = standinFillerSeed;
    // Each byte takes the top byte of the next xorshift32 state, so the filler depends only on the
    // seed and the position.
    for (auto i = standinFillerOffset; i < crcOffset; ++i)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        firmware[i] = static_cast<std::uint8_t> (state >> 24);
    }

    // The CRC covers every byte before its own field, header included.
    putLittleEndian32 (firmware.data() + crcOffset, crc32 (firmware.data(), crcOffset));
    return firmware;
}

std::optional<StandinValues> recogniseStandin (const Bytes& firmware)
{
    const auto blocks = firmware.size() / payloadSize;
    // Rejects an empty image, more than maxBlockCount blocks, or a partial block; for example, 513
    // bytes gives blocks 1 with remainder 1.
    if (blocks == 0 || blocks > maxBlockCount || firmware.size() % payloadSize != 0)
        return {};

    // The version text ends at its first zero byte or after its 16 bytes.
    const auto* versionField = reinterpret_cast<const char*> (firmware.data() + standinVersionOffset);
    StandinValues values { static_cast<std::int32_t> (readLittleEndian32 (firmware.data() + standinSvnOffset)),
                           std::string (versionField, strnlen (versionField, standinVersionSize)) };

    // Comparing whole images means the magic, filler and CRC must all match as well, not just the
    // header values.
    if (makeStandinFirmware (values.svnNumber, values.version, blocks) != firmware)
        return {};
    return values;
}
} // namespace image_format
