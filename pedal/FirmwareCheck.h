#pragma once

#include <juce_core/juce_core.h>

namespace pedal
{
// The checks the pedal makes of firmware it has put together: the stand-in
// release starts with the magic "ZRVY" and its revision number, and ends
// with the CRC-32 of everything before it; both numbers little-endian.
class FirmwareCheck
{
public:
    static constexpr int revisionOffset = 4;
    static constexpr int crcSize = 4;

    struct Outcome
    {
        juce::Result result;
        juce::int32 revision;
    };

    static Outcome check (const juce::MemoryBlock& firmware);

    // IEEE 802.3, as zlib's crc32.
    static juce::uint32 crc32 (const juce::uint8* data, size_t size);
};
} // namespace pedal
