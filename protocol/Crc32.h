#pragma once

#include <cstddef>
#include <cstdint>

namespace protocol
{
// CRC-32 as IEEE 802.3 and zlib's crc32 compute it (reflected, polynomial
// EDB88320, start and final XOR FFFFFFFF): the firmware's own check sum.
std::uint32_t crc32 (const std::uint8_t* data, std::size_t size);
} // namespace protocol
