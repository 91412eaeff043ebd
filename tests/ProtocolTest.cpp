/*
 * Tests the pedal's SysEx protocol layer against hand-written wire bytes and worked values. It
 * covers frames built and recognised by header and model, 7-bit packing under both spare-bit
 * rules, SVN number replies, received messages classified and unwrapped, a byte run cut into
 * frames, CRC-32 and the image layout's sizes. Many functions that take a pointer and a size are
 * also given buffers of exactly that size from exactCopy, so that AddressSanitizer reports any
 * read past the end. They are also given a null pointer with a non-zero size, which must yield no
 * result. Table rows stream their `what` text, so a failing row names itself.
 */
#include "protocol/Crc32.h"
#include "protocol/FrameIterator.h"
#include "protocol/ImageLayout.h"
#include "protocol/ReceivedMessage.h"
#include "protocol/SvnNumber.h"
#include "support/WireBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using protocol::Bytes;
using protocol::SpareBits;
using wire::zorvy;

namespace
{
// The first `size` bytes of `bytes` in a buffer of exactly that size: a read
// past it shows under AddressSanitizer.
std::unique_ptr<std::uint8_t[]> exactCopy (const Bytes& bytes, std::size_t size)
{
    auto copy = std::make_unique<std::uint8_t[]> (size);
    // The caller must keep size within bytes.size(), because the copy reads that many bytes from
    // the vector with no check.
    std::copy (bytes.begin(), bytes.begin() + static_cast<long> (size), copy.get());
    return copy;
}
} // namespace

TEST (ProtocolFrame, BuildsTheFramesWrittenOutByHand)
{
    // buildFrameData gives the SysEx data alone, so it is compared with dataOf, which leaves out
    // F0 and F7. buildFrame gives the whole frame, envelope included.
    EXPECT_EQ (protocol::buildFrameData (zorvy, protocol::pingCommand), wire::dataOf (wire::ping));
    EXPECT_EQ (protocol::buildFrameData (zorvy, protocol::svnNumberCommand), wire::dataOf (wire::svnQuery));
    EXPECT_EQ (protocol::buildFrame (zorvy, protocol::pingAnswerCommand), wire::pingAnswer);
    // The opening and closing frames differ only in their command byte. Both carry the single
    // payload byte noBlockFlag, which the opening frame shows as 01 after command 51.
    EXPECT_EQ (protocol::buildFrame (zorvy, protocol::beginCommand, { protocol::noBlockFlag }), wire::openingFrame);
    EXPECT_EQ (protocol::buildFrame (zorvy, protocol::blockCommand, { protocol::noBlockFlag }), wire::closingFrame);
    // The reply's payload is the packed number: 1162 packs to 40 0A 04 00 00, as the SVN number
    // test below shows.
    EXPECT_EQ (protocol::buildFrame (zorvy, protocol::svnReplyCommand, protocol::svnReplyPayload (1162)), wire::svnReply1162);
}

TEST (ProtocolFrame, OffsetsCountInTheSysExDataOneBehindTheFramesBytes)
{
    // In the opening frame F0 00 7E 5A 00 1B 51 01 F7: the model identifier
    // is byte 5, the command byte 6 and the flag byte 7.
    EXPECT_EQ (wire::openingFrame[protocol::frameByte (protocol::modelIdOffset)], 0x1b);
    // frameByte adds one for the leading F0, so the command at data offset 5 is byte 6 of the
    // frame, as the value 0x51 shows.
    EXPECT_EQ (wire::openingFrame[protocol::frameByte (protocol::commandOffset)], 0x51);
    EXPECT_EQ (wire::openingFrame[protocol::frameByte (protocol::flagOffset)], 0x01);
    EXPECT_EQ (wire::dataOf (wire::openingFrame)[protocol::commandOffset], 0x51);
    // frameSize adds F0 and F7 to the data's size: the 7 data bytes make the 9-byte opening frame.
    EXPECT_EQ (protocol::frameSize (wire::dataOf (wire::openingFrame).size()), wire::openingFrame.size());
}

TEST (ProtocolFrame, APedalFrameHasTheHeaderOfItsModelAndACommandByte)
{
    struct Case
    {
        const char* what;
        Bytes data;
        bool isPedalFrame;
    };
    // Each bad row changes one header byte or drops the command. Six data bytes, five of header
    // and one of command, are the least a pedal frame has.
    const Case cases[] = {
        { "ping", wire::dataOf (wire::ping), true },
        { "reply", wire::dataOf (wire::svnReply1162), true },
        { "another maker", { 0x00, 0x7e, 0x5b, 0x00, 0x1b, 0x02 }, false },
        { "another device byte", { 0x00, 0x7e, 0x5a, 0x01, 0x1b, 0x02 }, false },
        { "another model", { 0x00, 0x7e, 0x5a, 0x00, 0x1c, 0x02 }, false },
        { "no command byte", { 0x00, 0x7e, 0x5a, 0x00, 0x1b }, false },
        { "no data", {}, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (protocol::isPedalFrame (c.data.data(), c.data.size(), zorvy), c.isPedalFrame) << c.what;
}

TEST (ProtocolFrame, ShortDataIsNeverReadPastItsEnd)
{
    // A whole ping in a buffer of exactly the size given: a read past it shows
    // under AddressSanitizer.
    const auto ping = wire::dataOf (wire::ping);
    // Every size from 0 to 5 stops short of the command byte, so each must be rejected without
    // reading beyond it.
    for (std::size_t size = 0; size < ping.size(); ++size)
        EXPECT_FALSE (protocol::isPedalFrame (exactCopy (ping, size).get(), size, zorvy)) << size;
    // A null pointer counts as no data, even with a size that would be enough.
    EXPECT_FALSE (protocol::isPedalFrame (nullptr, ping.size(), zorvy));
}

TEST (ProtocolSevenBit, EachCallerKeepsItsSpareBitRule)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        SpareBits spareBits;
        Bytes packed;
    };
    // pack7 writes a carrier byte before each group of up to seven bytes, holding their top bits
    // from the first byte's at bit 6 down to the seventh's at bit 0, then each byte's low seven
    // bits. In a shorter last group, the carrier's unused low bits are the spare bits that
    // SpareBits sets or clears. For example, the single byte 01 under set gives carrier 3F: bit 6
    // is its clear top bit and bits 5 to 0 are spare.
    const Case cases[] = {
        // Carrier: bit 6 for the first byte, bit 4 for the third, bit 1 for the sixth; no bit is spare.
        { "full group", { 0x80, 0x01, 0xff, 0x7f, 0x00, 0x81, 0x40 }, SpareBits::set, { 0x52, 0x00, 0x01, 0x7f, 0x7f, 0x00, 0x01, 0x40 } },
        { "full group, clear", { 0x80, 0x01, 0xff, 0x7f, 0x00, 0x81, 0x40 }, SpareBits::clear, { 0x52, 0x00, 0x01, 0x7f, 0x7f, 0x00, 0x01, 0x40 } },
        // Bits 6 and 2 for the bytes; bits 1 and 0 belong to no byte.
        { "image: spare bits set", { 0x80, 0x00, 0x00, 0x00, 0x8a }, SpareBits::set, { 0x47, 0x00, 0x00, 0x00, 0x00, 0x0a } },
        { "reply: spare bits clear", { 0x80, 0x00, 0x00, 0x00, 0x8a }, SpareBits::clear, { 0x44, 0x00, 0x00, 0x00, 0x00, 0x0a } },
        // 1162 as the pedal's reply carries it.
        { "SVN number reply", { 0x8a, 0x04, 0x00, 0x00 }, SpareBits::clear, { 0x40, 0x0a, 0x04, 0x00, 0x00 } },
        { "one byte, set", { 0x01 }, SpareBits::set, { 0x3f, 0x01 } },
        { "one byte, clear", { 0x01 }, SpareBits::clear, { 0x00, 0x01 } },
        { "nothing", {}, SpareBits::set, {} },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (protocol::pack7 (c.bytes, c.spareBits), c.packed) << c.what;
        // unpack7 takes no rule, so the same packed bytes must come back to the input whichever
        // rule packed them.
        EXPECT_EQ (protocol::unpack7 (c.packed.data(), c.packed.size()), c.bytes) << c.what;
    }
}

TEST (ProtocolSevenBit, UnpackingLooksAtNoSpareBitAndNothingPastTheEnd)
{
    const Bytes withSpareBits { 0x43, 0x0a, 0x04, 0x00, 0x00 };
    // Carrier 43 has spare bits 1 and 0 set; they are dropped, giving the same bytes that carrier
    // 40 would.
    EXPECT_EQ (protocol::unpack7 (withSpareBits.data(), withSpareBits.size()), (Bytes { 0x8a, 0x04, 0x00, 0x00 }));

    // A carrier without bytes behind it, at the end, unpacks to nothing.
    const Bytes loneCarrier { 0x40, 0x0a, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7f };
    // The nine bytes are one full group of eight plus a lone carrier 7F. The group gives seven
    // bytes, its first 0A raised to 8A by carrier bit 6.
    EXPECT_EQ (protocol::unpack7 (loneCarrier.data(), loneCarrier.size()), (Bytes { 0x8a, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00 }));
    // A null pointer with size 0 gives an empty result.
    EXPECT_EQ (protocol::unpack7 (nullptr, 0), Bytes());
}

TEST (ProtocolSevenBit, EveryByteValueRoundTripsUnderBothRules)
{
    Bytes all;
    for (int i = 0; i < 256; ++i)
        all.push_back (static_cast<std::uint8_t> (i));

    for (const auto spareBits : { SpareBits::clear, SpareBits::set })
    {
        // Sizes step by 1 + size/4: 0, 1, 2, 3, 4, 6, 8, 11, 14, 18 and so on up to 184 and 230.
        // This covers short partial groups one by one and long runs of full groups; the next step,
        // 288, ends the loop.
        for (std::size_t size = 0; size <= all.size(); size += 1 + size / 4)
        {
            const auto packed = protocol::pack7 (all.data(), size, spareBits);
            // packedSize counts one carrier per started group of seven, so 516 bytes pack to 516 +
            // 74 = 590.
            EXPECT_EQ (packed.size(), protocol::packedSize (size)) << size;
            for (auto byte : packed)
                ASSERT_LT (byte, 0x80) << "a SysEx data byte";
            EXPECT_EQ (protocol::unpack7 (packed.data(), packed.size()), Bytes (all.begin(), all.begin() + static_cast<long> (size))) << size;
        }
    }
}

TEST (ProtocolSvnNumber, ReplyPayloadIsTheNumbersLowBytesPacked)
{
    // 1162 is 0x048A, the little-endian bytes 8A 04 00 00. Their one top bit sets carrier bit 6 to
    // give 40, with the spare bits clear.
    EXPECT_EQ (protocol::svnReplyPayload (1162), (Bytes { 0x40, 0x0a, 0x04, 0x00, 0x00 }));
    // 1100 is 0x044C: no byte has its top bit set, so the carrier is 00.
    EXPECT_EQ (protocol::svnReplyPayload (1100), (Bytes { 0x00, 0x4c, 0x04, 0x00, 0x00 }));
    // The second argument sets how many low bytes are packed; without it, four are packed, as the
    // first two lines show.
    EXPECT_EQ (protocol::svnReplyPayload (1100, 2), (Bytes { 0x00, 0x4c, 0x04 }));
    EXPECT_EQ (protocol::svnReplyPayload (1100, 6), (Bytes { 0x00, 0x4c, 0x04, 0x00, 0x00, 0x00, 0x00 }));
    // -1 is four FF bytes: carrier bits 6 to 3 give 78, and bits 2 to 0 are spare and stay clear.
    EXPECT_EQ (protocol::svnReplyPayload (-1), (Bytes { 0x78, 0x7f, 0x7f, 0x7f, 0x7f }));
}

TEST (ProtocolSvnNumber, ReadsNothingPastTheReplysEnd)
{
    // Every piece of the reply cut short holds no number: the header alone,
    // the carrier alone, fewer than four bytes behind it.
    const auto reply = wire::dataOf (wire::svnReply1162);
    for (std::size_t size = 0; size < reply.size(); ++size)
        EXPECT_EQ (protocol::readSvnNumber (exactCopy (reply, size).get(), size), std::nullopt) << size;

    // Only the whole reply, with its header, command, carrier and four bytes, yields the number.
    EXPECT_EQ (protocol::readSvnNumber (exactCopy (reply, reply.size()).get(), reply.size()), 1162);
    EXPECT_EQ (protocol::readSvnNumber (nullptr, reply.size()), std::nullopt);
}

TEST (ProtocolReceivedMessage, OnlyAWholeSysExIsLookedAt)
{
    using Kind = protocol::FrameKind;
    struct Case
    {
        const char* what;
        Bytes message;
        Kind kind;
    };
    // A message counts only if it starts with F0, ends with F7 and holds the pedal's header, model
    // and a command byte in between. Command 01 is the ping answer, as the other model's row shows
    // after its model byte 1C.
    const Case cases[] = {
        { "ping answer", wire::pingAnswer, Kind::pingAnswer },
        { "SVN number reply", wire::svnReply1162, Kind::replyData },
        { "another model's ping answer", { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1c, 0x01, 0xf7 }, Kind::ignored },
        { "ping answer cut short of its F7", { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x01 }, Kind::ignored },
        { "the rest of a SysEx, without F0", { 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x01, 0xf7 }, Kind::ignored },
        { "header without command byte", { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0xf7 }, Kind::ignored },
        { "F0 F7", { 0xf0, 0xf7 }, Kind::ignored },
        { "a lone F0", { 0xf0 }, Kind::ignored },
        { "a lone F7", { 0xf7 }, Kind::ignored },
        { "note on", { 0x90, 0x40, 0x7f }, Kind::ignored },
        { "nothing", {}, Kind::ignored },
    };

    for (const auto& c : cases)
        EXPECT_EQ (protocol::classifyMessage (c.message.data(), c.message.size(), zorvy), c.kind) << c.what;
}

TEST (ProtocolReceivedMessage, TheDataIsWhatLiesBetweenF0AndF7)
{
    const auto reply = protocol::sysExDataOf (wire::svnReply1162.data(), wire::svnReply1162.size());
    ASSERT_TRUE (reply);
    EXPECT_EQ (Bytes (reply->data, reply->data + reply->size), wire::dataOf (wire::svnReply1162));

    const Bytes envelope { 0xf0, 0xf7 };
    // F0 F7 is a whole SysEx with empty data, so the result is present with size 0, unlike a null
    // pointer, which gives none.
    const auto empty = protocol::sysExDataOf (envelope.data(), envelope.size());
    ASSERT_TRUE (empty);
    EXPECT_EQ (empty->size, 0u);

    EXPECT_FALSE (protocol::sysExDataOf (nullptr, wire::pingAnswer.size()));
}

TEST (ProtocolReceivedMessage, NeverReadsPastAMessagesEnd)
{
    // Each piece of a ping answer cut short, as message and as data, in a
    // buffer of exactly its size.
    const auto& message = wire::pingAnswer;
    const auto data = wire::dataOf (message);
    // Every cut of the message lacks at least its F7, and every cut of the data lacks at least the
    // command byte, so each must be ignored.
    for (std::size_t size = 0; size < message.size(); ++size)
        EXPECT_EQ (protocol::classifyMessage (exactCopy (message, size).get(), size, zorvy), protocol::FrameKind::ignored) << size;
    for (std::size_t size = 0; size < data.size(); ++size)
        EXPECT_EQ (protocol::classifySysExData (exactCopy (data, size).get(), size, zorvy), protocol::FrameKind::ignored) << size;

    // Only the whole answer, in a buffer of exactly its size, classifies as pingAnswer.
    EXPECT_EQ (protocol::classifyMessage (exactCopy (message, message.size()).get(), message.size(), zorvy), protocol::FrameKind::pingAnswer);
    EXPECT_EQ (protocol::classifySysExData (nullptr, data.size(), zorvy), protocol::FrameKind::ignored);
}

TEST (ProtocolFrameIterator, CutsAfterEachF7AndHandsOutWhatIsLeft)
{
    struct Piece
    {
        Bytes bytes;
        std::size_t offset;
        bool complete;
    };
    struct Case
    {
        const char* what;
        Bytes run;
        std::vector<Piece> pieces;
    };
    // next() cuts after each F7 and gives each piece with its start in the run and whether it
    // ended on F7. Bytes before an F0 stay in their piece, a lone F7 is a complete piece, and an
    // unfinished tail comes last, marked incomplete.
    const Case cases[] = {
        { "nothing", {}, {} },
        { "one frame", wire::ping, { { wire::ping, 0, true } } },
        { "two frames", { 0xf0, 0x01, 0xf7, 0xf0, 0x02, 0xf7 }, { { { 0xf0, 0x01, 0xf7 }, 0, true }, { { 0xf0, 0x02, 0xf7 }, 3, true } } },
        { "no F7 at the end", { 0xf0, 0x01, 0xf7, 0xf0, 0x02 }, { { { 0xf0, 0x01, 0xf7 }, 0, true }, { { 0xf0, 0x02 }, 3, false } } },
        { "no F7 at all", { 0xf0, 0x00, 0x7e }, { { { 0xf0, 0x00, 0x7e }, 0, false } } },
        { "empty frames", { 0xf0, 0xf7, 0xf7, 0xf7 }, { { { 0xf0, 0xf7 }, 0, true }, { { 0xf7 }, 2, true }, { { 0xf7 }, 3, true } } },
        { "bytes before F0", { 0x01, 0x02, 0xf0, 0x03, 0xf7 }, { { { 0x01, 0x02, 0xf0, 0x03, 0xf7 }, 0, true } } },
        { "a lone F0", { 0xf0 }, { { { 0xf0 }, 0, false } } },
    };

    for (const auto& c : cases)
    {
        protocol::FrameIterator frames (c.run.data(), c.run.size());
        for (const auto& expected : c.pieces)
        {
            const auto piece = frames.next();
            ASSERT_TRUE (piece) << c.what;
            EXPECT_EQ (Bytes (piece->data, piece->data + piece->size), expected.bytes) << c.what;
            EXPECT_EQ (piece->offset, expected.offset) << c.what;
            EXPECT_EQ (piece->complete, expected.complete) << c.what;
        }
        // Once the run is used up, next() keeps returning nothing, so a second call is checked
        // too.
        EXPECT_FALSE (frames.next()) << c.what;
        EXPECT_FALSE (frames.next()) << c.what << ", once more";
    }
}

TEST (ProtocolFrameIterator, NeverReadsPastTheSizeItIsGiven)
{
    // The F7 lies beyond the size given, in a buffer of exactly that size.
    const Bytes bytes { 0xf0, 0x00, 0x7e };
    const auto exact = std::make_unique<std::uint8_t[]> (bytes.size());
    std::copy (bytes.begin(), bytes.end(), exact.get());

    protocol::FrameIterator frames (exact.get(), bytes.size());
    const auto piece = frames.next();
    // The single piece covers all three bytes and stays incomplete.
    ASSERT_TRUE (piece);
    EXPECT_EQ (piece->size, bytes.size());
    EXPECT_FALSE (piece->complete);
    EXPECT_FALSE (frames.next());

    EXPECT_FALSE (protocol::FrameIterator (nullptr, 10).next()) << "null data is no bytes";
}

TEST (ProtocolCrc32, IsTheStandardCheckValue)
{
    const std::string text = "123456789";
    // 0xCBF43926 is the well-known CRC-32 check value for these nine ASCII digits; empty input
    // gives 0.
    EXPECT_EQ (protocol::crc32 (reinterpret_cast<const std::uint8_t*> (text.data()), text.size()), 0xcbf43926u);
    EXPECT_EQ (protocol::crc32 (nullptr, 0), 0u);
}

TEST (ProtocolImageLayout, FrameAndBlockSizes)
{
    // A short frame is the opening frame's nine bytes: F0, five header bytes, command, flag and
    // F7.
    EXPECT_EQ (protocol::shortFrameSize, wire::openingFrame.size());
    EXPECT_EQ (protocol::shortFrameSize, 9u);
    EXPECT_EQ (protocol::blockSize, 516u);
    // A 516-byte block packs to 590 bytes: 73 full groups of eight, then a carrier and five bytes.
    EXPECT_EQ (protocol::packedBlockSize, 590u);
    EXPECT_EQ (protocol::packedSize (516), 590u);
    // A data frame is nine bytes longer than its packed block.
    EXPECT_EQ (protocol::dataFrameSize, 599u);

    // Block 368 of 369 (01 71), big-endian.
    const Bytes header { 0x01, 0x70, 0x01, 0x71 };
    // 01 70 read big-endian is 0x0170 = 256 + 112 = 368; the count lies two bytes further on.
    EXPECT_EQ (protocol::readBigEndian16 (header.data() + protocol::blockIndexOffset), 368);
    EXPECT_EQ (protocol::readBigEndian16 (header.data() + protocol::blockCountOffset), 369);
}
