/*
 * Packs 8-bit bytes into 7-bit SysEx data and back, group by group: pack7 writes a carrier byte
 * and then up to seven bytes with bit 7 cleared, and unpack7 puts each byte's bit 7 back from the
 * carrier bit at the same place in its group.
 */
#include "protocol/SevenBit.h"

#include <algorithm>

namespace protocol
{
namespace
{
constexpr std::uint8_t lowSevenBits = 0x7f;

// Byte 0 of a group maps to 0x40 and byte 6 to 0x01.
constexpr std::uint8_t carrierBit (std::size_t indexInGroup)
{
    return static_cast<std::uint8_t> (1u << (groupSize - 1 - indexInGroup));
}
} // namespace

Bytes pack7 (const std::uint8_t* data, std::size_t size, SpareBits spareBits)
{
    Bytes out;
    // packedSize gives the exact output length, e.g. 516 bytes give 73 full groups of 8 and a
    // short group of 5 + 1, so 590.
    out.reserve (packedSize (size));

    for (std::size_t group = 0; group < size; group += groupSize)
    {
        const auto count = std::min (groupSize, size - group);
        // The low bits that a short group leaves without a byte.
        const auto spare = static_cast<std::uint8_t> ((1u << (groupSize - count)) - 1u);
        // A short group of three bytes leaves spare = (1 << 4) - 1 = 0x0f, the carrier bits of the
        // four missing bytes; a full group of seven leaves 0.
        auto carrier = spareBits == SpareBits::set ? spare : std::uint8_t { 0 };

        for (std::size_t i = 0; i < count; ++i)
            if ((data[group + i] & highBit) != 0)
                carrier = static_cast<std::uint8_t> (carrier | carrierBit (i));

        out.push_back (carrier);
        for (std::size_t i = 0; i < count; ++i)
            out.push_back (static_cast<std::uint8_t> (data[group + i] & lowSevenBits));
    }

    return out;
}

Bytes pack7 (const Bytes& bytes, SpareBits spareBits)
{
    return pack7 (bytes.data(), bytes.size(), spareBits);
}

Bytes unpack7 (const std::uint8_t* packed, std::size_t size)
{
    Bytes out;
    // The packed size is an upper bound for the unpacked size, since every byte out needs one byte
    // in.
    out.reserve (size);

    for (std::size_t group = 0; group < size; group += groupSize + 1)
    {
        const auto carrier = packed[group];
        // Since group < size, the subtraction cannot wrap; a carrier with nothing after it gives a
        // count of 0 and adds no byte.
        const auto count = std::min (groupSize, size - group - 1);

        for (std::size_t i = 0; i < count; ++i)
        {
            const auto high = (carrier & carrierBit (i)) != 0 ? highBit : std::uint8_t { 0 };
            out.push_back (static_cast<std::uint8_t> ((packed[group + 1 + i] & lowSevenBits) | high));
        }
    }

    return out;
}
} // namespace protocol
