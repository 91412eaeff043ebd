/*
 * Tests the JUCE-facing sysex helpers against the same wire bytes as the protocol tests. Requests
 * come out as the six data bytes that juce::MidiMessage wraps into an eight-byte frame. Received
 * data is classified by its header, model and command byte. readSvnNumber unpacks a reply's
 * payload and reads its first four bytes as a signed 32-bit number. Sizes are given as int here,
 * so a negative size is also checked.
 */
#include "midi/SysexProtocol.h"
#include "support/WireBytes.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

namespace sysex = midi::sysex;

namespace
{
using Bytes = std::vector<juce::uint8>;
using wire::zorvy;

juce::Array<juce::uint8> toArray (const Bytes& bytes)
{
    return juce::Array<juce::uint8> (bytes.data(), static_cast<int> (bytes.size()));
}

Bytes toBytes (const juce::Array<juce::uint8>& array)
{
    return Bytes (array.begin(), array.end());
}

// Header and command byte of a reply from the Zorvy: 00 7E 5A 00 1B, command 02.
Bytes zorvyReply (const Bytes& payload)
{
    Bytes data { 0x00, 0x7e, 0x5a, 0x00, zorvy, 0x02 };
    data.insert (data.end(), payload.begin(), payload.end());
    return data;
}
} // namespace

TEST (SysexProtocol, RequestsAreTheSixInnerBytesOfAnEightByteFrame)
{
    EXPECT_EQ (toBytes (sysex::buildPing (zorvy)), wire::dataOf (wire::ping));
    EXPECT_EQ (toBytes (sysex::buildSvnNumberQuery (zorvy)), wire::dataOf (wire::svnQuery));

    const auto ping = sysex::buildPing (zorvy);
    // createSysExMessage adds F0 and F7 around the six data bytes, giving 8.
    EXPECT_EQ (juce::MidiMessage::createSysExMessage (ping.begin(), ping.size()).getRawDataSize(), 8);
}

TEST (SysexProtocol, ClassifiesReceivedSysExData)
{
    struct Case
    {
        const char* what;
        Bytes data;
        sysex::FrameKind kind;
    };
    using Kind = sysex::FrameKind;
    // Command 01 is a ping answer whatever follows it, and every other command byte, 00 and 7F
    // included, is reply data. Any header byte out of place, or a missing command byte, makes the
    // data ignored.
    const Case cases[] = {
        { "ping answer", { 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x01 }, Kind::pingAnswer },
        { "ping answer with payload", { 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x01, 0x12, 0x34, 0x56 }, Kind::pingAnswer },
        { "reply command 02", { 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x02, 0x40, 0x0a, 0x04, 0x00, 0x00 }, Kind::replyData },
        { "reply command 03, no payload", { 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x03 }, Kind::replyData },
        { "echoed ping is reply data", { 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x00 }, Kind::replyData },
        { "command 7F", { 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x7f }, Kind::replyData },
        { "manufacturer byte 1", { 0x01, 0x7e, 0x5a, 0x00, 0x1b, 0x01 }, Kind::ignored },
        { "manufacturer byte 2", { 0x00, 0x7d, 0x5a, 0x00, 0x1b, 0x01 }, Kind::ignored },
        { "manufacturer byte 3", { 0x00, 0x7e, 0x5b, 0x00, 0x1b, 0x02 }, Kind::ignored },
        { "device byte", { 0x00, 0x7e, 0x5a, 0x01, 0x1b, 0x01 }, Kind::ignored },
        { "model identifier", { 0x00, 0x7e, 0x5a, 0x00, 0x1c, 0x01 }, Kind::ignored },
        { "model identifier, reply", { 0x00, 0x7e, 0x5a, 0x00, 0x1a, 0x02, 0x00, 0x07 }, Kind::ignored },
        { "header without command byte", { 0x00, 0x7e, 0x5a, 0x00, 0x1b }, Kind::ignored },
        { "part of the header", { 0x00, 0x7e }, Kind::ignored },
        { "no data", {}, Kind::ignored },
    };

    for (const auto& c : cases)
        EXPECT_EQ (sysex::classify (c.data.data(), static_cast<int> (c.data.size()), zorvy), c.kind) << c.what;
}

TEST (SysexProtocol, ShortDataIsNeverReadPastItsEnd)
{
    // A whole header in a buffer that is cut before the command byte: only
    // the given size may be read, whatever follows in memory.
    const Bytes buffer { 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x01 };
    // Sizes from -1 to 5 are either negative or stop before the command byte, and all must be
    // ignored.
    for (int size = -1; size < 6; ++size)
        EXPECT_EQ (sysex::classify (buffer.data(), size, zorvy), sysex::FrameKind::ignored) << size;

    EXPECT_EQ (sysex::classify (nullptr, 6, zorvy), sysex::FrameKind::ignored);
}

TEST (SysexProtocol, ReadsTheSvnNumberFromTheFirstFourUnpackedBytes)
{
    struct Case
    {
        const char* what;
        Bytes payload;
        std::optional<juce::int32> svnNumber;
    };
    // The four little-endian bytes make a signed number. Carrier 78 raises all four bytes to FF,
    // giving -1, while carrier 08 raises only the fourth to 80, giving 0x80000000, the lowest
    // int32.
    const Case cases[] = {
        { "40 0A 04 00 00 unpacks to 8A 04 00 00", { 0x40, 0x0a, 0x04, 0x00, 0x00 }, 1162 },
        { "no high bits", { 0x00, 0x4c, 0x04, 0x00, 0x00 }, 1100 },
        { "a fifth byte is ignored", { 0x40, 0x0a, 0x04, 0x00, 0x00, 0x7f }, 1162 },
        { "a second group is ignored", { 0x40, 0x0a, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7f, 0x7f }, 1162 },
        { "spare carrier bits are not looked at", { 0x43, 0x0a, 0x04, 0x00, 0x00 }, 1162 },
        { "all bits set is -1", { 0x78, 0x7f, 0x7f, 0x7f, 0x7f }, -1 },
        { "top bit alone is the lowest number", { 0x08, 0x00, 0x00, 0x00, 0x00 }, std::numeric_limits<juce::int32>::min() },
        { "three bytes", { 0x40, 0x0a, 0x04, 0x00 }, std::nullopt },
        { "carrier alone", { 0x40 }, std::nullopt },
        { "no payload", {}, std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (sysex::readSvnNumber (toArray (zorvyReply (c.payload))), c.svnNumber) << c.what;
}

TEST (SysexProtocol, ReplyShorterThanHeaderAndCommandHoldsNoNumber)
{
    // Five bytes end before the command byte, and an empty array has no header at all.
    EXPECT_EQ (sysex::readSvnNumber (toArray ({ 0x00, 0x7e, 0x5a, 0x00, 0x1b })), std::nullopt);
    EXPECT_EQ (sysex::readSvnNumber ({}), std::nullopt);
}
