/*
 * Builds the reply payload for an SVN number and reads one back: the number's bytes go least
 * significant first through pack7, and readSvnNumber unpacks a reply frame's payload and rebuilds
 * the number from its first four bytes.
 */
#include "protocol/SvnNumber.h"

#include "protocol/SevenBit.h"

namespace protocol
{
Bytes svnReplyPayload (std::int32_t number, std::size_t bytes)
{
    const auto bits = static_cast<std::uint32_t> (number);
    Bytes littleEndian;
    for (std::size_t i = 0; i < bytes; ++i)
        littleEndian.push_back (i < svnNumberSize ? static_cast<std::uint8_t> (bits >> (8 * i)) : std::uint8_t { 0 });
    return pack7 (littleEndian, SpareBits::clear);
}

std::optional<std::int32_t> readSvnNumber (const std::uint8_t* replyData, std::size_t size)
{
    // A size of payloadOffset or less leaves no payload byte to unpack.
    if (replyData == nullptr || size <= payloadOffset)
        return std::nullopt;

    const auto unpacked = unpack7 (replyData + payloadOffset, size - payloadOffset);
    if (unpacked.size() < svnNumberSize)
        return std::nullopt;

    std::uint32_t value = 0;
    // Counts down from byte 3 to byte 0, so the least significant byte is shifted in last: 01 02
    // 00 00 gives 0x0201, which is 513.
    for (auto i = svnNumberSize; i-- > 0;)
        value = (value << 8) | unpacked[i];

    return static_cast<std::int32_t> (value);
}
} // namespace protocol
