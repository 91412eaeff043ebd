#include "pedal/FirmwareCheck.h"

#include "tools/StandinFirmware.h"

namespace pedal
{
namespace
{
namespace standin = image_format;

juce::uint32 readLittleEndian32 (const juce::uint8* bytes)
{
    return static_cast<juce::uint32> (bytes[0]) | static_cast<juce::uint32> (bytes[1]) << 8 | static_cast<juce::uint32> (bytes[2]) << 16
           | static_cast<juce::uint32> (bytes[3]) << 24;
}
} // namespace

FirmwareCheck::Outcome FirmwareCheck::check (const juce::MemoryBlock& firmware)
{
    const auto* bytes = static_cast<const juce::uint8*> (firmware.getData());
    const auto size = firmware.getSize();

    if (size < standin::standinFillerOffset + standin::standinCrcSize)
        return { juce::Result::fail ("firmware of " + juce::String (size) + " bytes is too short"), 0 };

    if (! std::equal (standin::standinMagic.begin(), standin::standinMagic.end(), bytes))
        return { juce::Result::fail ("firmware does not start with ZRVY"), 0 };

    const auto crcOffset = size - standin::standinCrcSize;
    if (standin::crc32 (bytes, crcOffset) != readLittleEndian32 (bytes + crcOffset))
        return { juce::Result::fail ("firmware CRC-32 does not match"), 0 };

    return { juce::Result::ok(), static_cast<juce::int32> (readLittleEndian32 (bytes + standin::standinSvnOffset)) };
}
} // namespace pedal
