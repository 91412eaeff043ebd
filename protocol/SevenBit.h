#pragma once

// The 7-bit codec that carries 8-bit bytes in SysEx data: per group of up to
// seven bytes, a carrier byte whose bit 6 holds bit 7 of the first byte, bit 5
// that of the second and so on, then the bytes with bit 7 cleared.

#include "protocol/Frame.h"

namespace protocol
{
constexpr std::size_t groupSize = 7; // data bytes behind one carrier byte

// The carrier bits of a short last group that belong to no byte. The pedal's
// SVN number reply leaves them clear; the firmware image's data frames set
// them, and `zorvy-image check` insists on it.
enum class SpareBits
{
    clear,
    set
};

constexpr std::size_t packedSize (std::size_t unpacked)
{
    return unpacked / groupSize * (groupSize + 1) + (unpacked % groupSize == 0 ? 0 : unpacked % groupSize + 1);
}

Bytes pack7 (const std::uint8_t* data, std::size_t size, SpareBits spareBits);
Bytes pack7 (const Bytes& bytes, SpareBits spareBits);

// The reverse of pack7, whichever the spare bits; a lone carrier at the end
// unpacks to nothing.
Bytes unpack7 (const std::uint8_t* packed, std::size_t size);
} // namespace protocol
