#include "pedal/FirmwareCheck.h"

#include <array>

namespace pedal
{
namespace
{
constexpr std::array<juce::uint8, 4> magic { 'Z', 'R', 'V', 'Y' };
constexpr juce::uint32 crcPolynomial = 0xedb88320;

constexpr std::array<juce::uint32, 256> makeCrcTable()
{
    std::array<juce::uint32, 256> table {};
    for (juce::uint32 i = 0; i < table.size(); ++i)
    {
        auto value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) != 0 ? (value >> 1) ^ crcPolynomial : value >> 1;
        table[i] = value;
    }
    return table;
}

constexpr auto crcTable = makeCrcTable();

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

    if (size < static_cast<size_t> (revisionOffset + 4 + crcSize))
        return { juce::Result::fail ("firmware of " + juce::String (size) + " bytes is too short"), 0 };

    if (! std::equal (magic.begin(), magic.end(), bytes))
        return { juce::Result::fail ("firmware does not start with ZRVY"), 0 };

    const auto crcOffset = size - crcSize;
    if (crc32 (bytes, crcOffset) != readLittleEndian32 (bytes + crcOffset))
        return { juce::Result::fail ("firmware CRC-32 does not match"), 0 };

    return { juce::Result::ok(), static_cast<juce::int32> (readLittleEndian32 (bytes + revisionOffset)) };
}

juce::uint32 FirmwareCheck::crc32 (const juce::uint8* data, size_t size)
{
    juce::uint32 crc = 0xffffffff;
    for (size_t i = 0; i < size; ++i)
        crc = crcTable[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffff;
}
} // namespace pedal
