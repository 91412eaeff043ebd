#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace protocol
{
// Cuts a run of frames, such as the firmware image, after each F7 end byte.
// A piece is every byte up to and including the next F7, whatever it starts
// with; the bytes after the last F7 make a last piece that is not complete.
// The bytes are untrusted: nothing past `size` is ever read.
class FrameIterator
{
public:
    struct Piece
    {
        const std::uint8_t* data;
        std::size_t size;
        std::size_t offset; // of its first byte in the run
        bool complete;      // ends with its F7
    };

    // Null data counts as no bytes. The bytes are not copied.
    FrameIterator (const std::uint8_t* data, std::size_t size);

    // The next piece, or nothing once every byte has been handed out.
    std::optional<Piece> next();

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};
} // namespace protocol
