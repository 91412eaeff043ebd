/*
 * Cuts a byte run into pieces that each end after the next end byte; next() keeps the read
 * position between calls, so every byte is handed out once, in order.
 */
#include "protocol/FrameIterator.h"

#include "protocol/Frame.h"

#include <algorithm>

namespace protocol
{
FrameIterator::FrameIterator (const std::uint8_t* dataIn, std::size_t sizeIn)
    : data (dataIn),
      size (dataIn == nullptr ? 0 : sizeIn)
{
}

std::optional<FrameIterator::Piece> FrameIterator::next()
{
    if (position >= size)
        return std::nullopt;

    const auto* start = data + position;
    const auto* end = data + size;
    const auto* frameEnd = std::find (start, end, endByte);
    const bool complete = frameEnd != end;
    // A complete piece counts its end byte: bytes 05 F7 09 give a piece of 2 bytes, then one
    // incomplete piece of 1 byte from offset 2.
    const auto length = static_cast<std::size_t> (frameEnd - start) + (complete ? 1 : 0);

    const Piece piece { start, length, position, complete };
    position += length;
    return piece;
}
} // namespace protocol
