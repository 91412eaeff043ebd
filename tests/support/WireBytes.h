#pragma once

// The pedal's frames written out by hand, byte by byte: what the tests pin
// the wire format with, whatever the code builds. Whole frames as they travel
// over MIDI, F0 to F7, for the Zorvy (model identifier 1B); each has the
// header 00 7E 5A (manufacturer) 00 (device) 1B (model), then its command.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wire
{
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t zorvy = 0x1b;

// The ping: command 00.
inline const Bytes ping { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x00, 0xf7 };
// The pedal's answer to the ping: command 01.
inline const Bytes pingAnswer { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x01, 0xf7 };
// The SVN number query: command 03.
inline const Bytes svnQuery { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x03, 0xf7 };
// A reply to the query that reads 1162: command 02, then 1162 = 8A 04 00 00
// (least significant first) packed seven bits to a byte: carrier 40 holds
// the high bit of 8A, then 0A 04 00 00.
inline const Bytes svnReply1162 { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x02, 0x40, 0x0a, 0x04, 0x00, 0x00, 0xf7 };
// A reply that reads 1100 = 4C 04 00 00, no high bits: carrier 00.
inline const Bytes svnReply1100 { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x02, 0x00, 0x4c, 0x04, 0x00, 0x00, 0xf7 };
// The firmware image's opening frame: command 51, flag 01 (no block).
inline const Bytes openingFrame { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x51, 0x01, 0xf7 };
// Its closing frame: command 52, flag 01 (no block).
inline const Bytes closingFrame { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x52, 0x01, 0xf7 };

// A whole frame's SysEx data: the bytes between F0 and F7, as JUCE hands
// them over and the link keeps them.
inline Bytes dataOf (const Bytes& frame)
{
    return Bytes (frame.begin() + 1, frame.end() - 1);
}

struct CutFrames
{
    std::vector<Bytes> frames; // each up to and including its F7
    Bytes leftOver;            // what follows the last F7
};

// A run of frames, such as the firmware image, cut after each F7.
inline CutFrames cutAfterEachF7 (const std::uint8_t* data, std::size_t size)
{
    CutFrames cut;
    for (std::size_t i = 0; i < size; ++i)
    {
        cut.leftOver.push_back (data[i]);
        if (data[i] == 0xf7)
        {
            cut.frames.push_back (cut.leftOver);
            cut.leftOver.clear();
        }
    }
    return cut;
}
} // namespace wire
