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
} // namespace protocol
