/*
 * Validates assembled firmware in order: minimum length, the leading magic bytes, then a
 * little-endian CRC-32 held in the last bytes over everything before them. Each failure carries
 * revision 0. Only a fully valid image has its revision read, from a fixed offset.
 */
#include "pedal/FirmwareCheck.h"

#include "protocol/Crc32.h"
#include "protocol/StandinLayout.h"

#include <algorithm>

namespace pedal
{
FirmwareCheck::Outcome FirmwareCheck::check (const juce::MemoryBlock& firmware)
{
    const auto* bytes = static_cast<const juce::uint8*> (firmware.getData());
    const auto size = firmware.getSize();

    // Checked first, so the magic comparison and the CRC read that follow stay inside the block.
    if (size < protocol::standinFillerOffset + protocol::standinCrcSize)
        return { juce::Result::fail ("firmware of " + juce::String (size) + " bytes is too short"), 0 };

    if (! std::equal (protocol::standinMagic.begin(), protocol::standinMagic.end(), bytes))
        return { juce::Result::fail ("firmware does not start with ZRVY"), 0 };

    const auto crcOffset = size - protocol::standinCrcSize;
    if (protocol::crc32 (bytes, crcOffset) != protocol::readLittleEndian32 (bytes + crcOffset))
        return { juce::Result::fail ("firmware CRC-32 does not match"), 0 };

    return { juce::Result::ok(), static_cast<juce::int32> (protocol::readLittleEndian32 (bytes + protocol::standinSvnOffset)) };
}
} // namespace pedal
