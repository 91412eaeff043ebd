#include "protocol/Crc32.h"
#include "tools/ImageFormat.h"
#include "tools/StandinFirmware.h"

#include <gtest/gtest.h>

#include <functional>

using image_format::Bytes;

namespace
{
// The stand-in release, packed, as the build makes it.
const Bytes& standinImage()
{
    // Built on first use and kept for the whole run; a caller that changes it must work on a copy,
    // as the damage loop does.
    static const Bytes image = image_format::packImage (image_format::makeStandinFirmware()).image;
    return image;
}

// These sizes fix every offset: 9 + 369 × 599 + 9 = 221049 bytes for the opening frame, 369 data
// frames and the closing frame of a 188928-byte firmware, which is 369 blocks of 512.
constexpr std::size_t openingFrameSize = 9;
constexpr std::size_t dataFrameSize = 599;
constexpr std::size_t imageSize = 221049;

// Offset of a frame's first byte, with the opening frame as frame 0: frame 1 starts at 9 and frame
// 12 at 9 + 11 × 599 = 6598.
constexpr std::size_t frameStart (std::size_t frame)
{
    return frame == 0 ? 0 : openingFrameSize + (frame - 1) * dataFrameSize;
}
} // namespace

TEST (ImageFormat, StandinFirmwareHasItsLayout)
{
    const auto firmware = image_format::makeStandinFirmware();
    // 369 blocks of 512 bytes, which the packed-image test relies on.
    ASSERT_EQ (firmware.size(), 188928u);
    // The first 24 bytes are the header; the version text starts at byte 8 and is padded with
    // zeros up to byte 24.
    EXPECT_EQ (Bytes (firmware.begin(), firmware.begin() + 24),
               (Bytes { 'Z', 'R', 'V', 'Y', 0x8a, 0x04, 0x00, 0x00, '1', '.', '2', '.', '0', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));

    // The last four bytes hold the CRC32 of everything before them, lowest byte first.
    const auto crcOffset = firmware.size() - 4;
    const auto crc = protocol::crc32 (firmware.data(), crcOffset);
    EXPECT_EQ (Bytes (firmware.begin() + static_cast<long> (crcOffset), firmware.end()),
               (Bytes { static_cast<std::uint8_t> (crc), static_cast<std::uint8_t> (crc >> 8), static_cast<std::uint8_t> (crc >> 16),
                        static_cast<std::uint8_t> (crc >> 24) }));

    // The filler is not constant, and the same call gives the same bytes.
    EXPECT_NE (firmware[100], firmware[101]);
    // The same call gives the same bytes, and a different first argument gives other bytes.
    EXPECT_EQ (image_format::makeStandinFirmware(), firmware);
    EXPECT_NE (image_format::makeStandinFirmware (1163), firmware);
}

TEST (ImageFormat, PackedStandinIsTheImageOf371Frames)
{
    const auto& image = standinImage();
    ASSERT_EQ (image.size(), imageSize);

    // describe() is evaluated only when the assertion fails, so the empty optional is never
    // dereferenced on success.
    const auto result = image_format::checkImage (image.data(), image.size());
    ASSERT_FALSE (result.error) << result.error->describe();
    EXPECT_EQ (result.summary.bytes, imageSize);
    EXPECT_EQ (result.summary.frames, 371u);
    // Blocks are the frames less the opening and closing ones: 371 − 2 = 369.
    EXPECT_EQ (result.summary.blocks, 369u);
    EXPECT_EQ (result.summary.modelId, 0x1b);
    // Unpacking gives back exactly the firmware that went in.
    EXPECT_EQ (result.summary.firmware, image_format::makeStandinFirmware());
}

TEST (ImageFormat, PackRejectsFirmwareThatIsNotWholeBlocksAndHighModelIds)
{
    // Both 1000 bytes and no bytes break the non-zero multiple of 512 rule; value_or turns a
    // missing error into an empty string, so the comparison fails with a readable value.
    EXPECT_EQ (image_format::packImage (Bytes (1000)).error.value_or (""), "the firmware is 1000 bytes; it must be a non-zero multiple of 512");
    EXPECT_EQ (image_format::packImage (Bytes()).error.value_or (""), "the firmware is 0 bytes; it must be a non-zero multiple of 512");
    // The model identifier is written into frame bytes, which must stay below 80 hex, so 0x80 is
    // the first value refused.
    EXPECT_EQ (image_format::packImage (Bytes (512), 0x80).error.value_or (""), "the model identifier must be below 80 (hexadecimal), not 80");

    const auto packed = image_format::packImage (Bytes (1024, 0xff), 0x2a);
    ASSERT_FALSE (packed.error);
    // 1024 bytes make two blocks: 9 + 2 × 599 + 9 = 1225 bytes.
    EXPECT_EQ (packed.image.size(), 9u + 2 * 599 + 9);
    // Byte 5 of the opening frame carries the model identifier given to packImage.
    EXPECT_EQ (packed.image[5], 0x2a);
}

TEST (ImageFormat, ErrorsNameFrameAndByte)
{
    // 6600 is frameStart (12) + 2 = 6598 + 2; describe() puts frame, byte and offset ahead of the
    // text.
    const image_format::ImageError error { 12, 2, 6600, "the manufacturer identifier byte is 7F, expected 7E" };
    EXPECT_EQ (error.describe(), "frame 12, byte 2 (image offset 6600): the manufacturer identifier byte is 7F, expected 7E");
}

namespace
{
// One way to damage the packed image, with where checkImage must report it: the frame, the byte
// within that frame, the absolute offset and the exact text.
struct Damage
{
    const char* name;
    std::function<void (Bytes&)> apply;
    std::size_t frame;
    std::size_t frameByte;
    std::size_t imageOffset;
    std::string what;
};

// at() throws on an offset past the end, so a wrong frame or byte number fails the case instead of
// writing past the image.
void setByte (Bytes& image, std::size_t frame, std::size_t byte, std::uint8_t value)
{
    image.at (frameStart (frame) + byte) = value;
}

// Removes one whole data frame, so every later frame moves 599 bytes earlier and its frame number
// drops by one.
void eraseFrame (Bytes& image, std::size_t frame)
{
    const auto first = image.begin() + static_cast<long> (frameStart (frame));
    image.erase (first, first + static_cast<long> (dataFrameSize));
}

// In a data frame, byte 8 is the first carrier, bytes 9 and 10 the block
// index and 11 and 12 the block count (369 = 01 71), none with bit 7 set.
const std::vector<Damage> damages {
    { "empty image", [] (Bytes& i) { i.clear(); }, 0, 0, 0, "the image is empty" },
    { "no start byte", [] (Bytes& i) { setByte (i, 0, 0, 0x00); }, 0, 0, 0, "the frame starts with 00, expected F0" },
    { "opening frame is a data frame", [] (Bytes& i) { setByte (i, 0, 6, 0x52); }, 0, 6, 6, "the opening frame's command byte is 52, expected 51" },
    { "opening frame flag", [] (Bytes& i) { setByte (i, 0, 7, 0x00); }, 0, 7, 7, "the opening frame's flag byte is 00, expected 01" },
    { "manufacturer", [] (Bytes& i) { setByte (i, 12, 2, 0x7f); }, 12, 2, frameStart (12) + 2, "the manufacturer identifier byte is 7F, expected 7E" },
    { "device byte", [] (Bytes& i) { setByte (i, 3, 4, 0x01); }, 3, 4, frameStart (3) + 4, "the device byte is 01, expected 00" },
    { "model identifier", [] (Bytes& i) { setByte (i, 200, 5, 0x1c); }, 200, 5, frameStart (200) + 5,
      "the model identifier (as in the opening frame) is 1C, expected 1B" },
    { "command byte", [] (Bytes& i) { setByte (i, 50, 6, 0x51); }, 50, 6, frameStart (50) + 6, "the command byte is 51, expected 52" },
    { "flag byte", [] (Bytes& i) { setByte (i, 7, 7, 0x02); }, 7, 7, frameStart (7) + 7,
      "the flag byte is 02, expected 00 (data frame) or 01 (closing frame)" },
    { "high byte inside a frame", [] (Bytes& i) { setByte (i, 10, 300, 0x90); }, 10, 300, frameStart (10) + 300,
      "byte 90 inside the frame; only the F0 start byte and the F7 end byte may be 80 or above" },
    { "F7 inside a data frame", [] (Bytes& i) { setByte (i, 10, 300, 0xf7); }, 10, 300, frameStart (10) + 300,
      "F7 end byte after 301 bytes; a data frame has 599 bytes" },
    { "two data frames swapped",
      [] (Bytes& i) {
          // Exchanges frames 5 and 6, so frame 5 holds block index 5 where 4 belongs, since frame
          // n carries block n − 1.
          std::swap_ranges (i.begin() + static_cast<long> (frameStart (5)), i.begin() + static_cast<long> (frameStart (6)),
                            i.begin() + static_cast<long> (frameStart (6)));
      },
      5, 9, frameStart (5) + 9, "block index 5, expected 4" },
    { "data frame lost", [] (Bytes& i) { eraseFrame (i, 100); }, 100, 9, frameStart (100) + 9, "block index 100, expected 99" },
    { "block count", [] (Bytes& i) { setByte (i, 50, 12, 0x72); }, 50, 11, frameStart (50) + 11, "block count 370, expected 369 as in frame 1" },
    // The stand-in's first block ends in a carrier of 77.
    { "spare carrier bits", [] (Bytes& i) { setByte (i, 1, 592, 0x74); }, 1, 592, frameStart (1) + 592,
      "the last group's carrier 74 has spare bits 00, expected 03" },
    { "last data frame lost", [] (Bytes& i) { eraseFrame (i, 369); }, 369, 7, frameStart (369) + 7,
      "closing frame after 368 data frames; the blocks give the count 369" },
    { "image cut short", [] (Bytes& i) { i.pop_back(); }, 370, 8, imageSize - 1, "the image ends inside the frame, before its F7 end byte" },
    { "closing frame missing", [] (Bytes& i) { i.resize (imageSize - 9); }, 370, 0, imageSize - 9,
      "the image ends without a closing frame (F0 00 7E 5A 00 mm 52 01 F7)" },
    { "bytes after the closing frame", [] (Bytes& i) { i.push_back (0x00); }, 371, 0, imageSize, "bytes follow the closing frame" },
};
} // namespace

// The first damage that checkImage accepts stops the test, because the field checks after it would
// read an empty optional. For example, dropping the last byte leaves the closing frame at 221040
// without its end, reported at its byte 8, offset 221048; an F7 at byte 300 is reported after 301
// bytes because bytes 0 to 300 came before it.
TEST (ImageFormat, CheckRejectsADamagedImageNamingFrameAndByte)
{
    for (const auto& damage : damages)
    {
        // auto deduces a value, so this copies the shared image and no damage carries over to the
        // next case.
        auto image = standinImage();
        damage.apply (image);

        const auto result = image_format::checkImage (image.data(), image.size());
        ASSERT_TRUE (result.error) << damage.name;
        EXPECT_EQ (result.error->frame, damage.frame) << damage.name;
        EXPECT_EQ (result.error->frameByte, damage.frameByte) << damage.name;
        EXPECT_EQ (result.error->imageOffset, damage.imageOffset) << damage.name;
        EXPECT_EQ (result.error->what, damage.what) << damage.name;
    }
}

namespace
{
// Rewrites the last four bytes with the CRC32 of the rest, lowest byte first, so a changed
// firmware passes the CRC and differs only in content.
Bytes withCrcFixed (Bytes firmware)
{
    const auto crcOffset = firmware.size() - 4;
    const auto crc = protocol::crc32 (firmware.data(), crcOffset);
    for (std::size_t i = 0; i < 4; ++i)
        firmware[crcOffset + i] = static_cast<std::uint8_t> (crc >> (8 * i));
    return firmware;
}

// Toggles the lowest bit of one byte and leaves the CRC as it was.
Bytes flipped (Bytes firmware, std::size_t offset)
{
    firmware.at (offset) ^= 0x01;
    return firmware;
}

// A one-bit change that still has a valid CRC.
Bytes changed (Bytes firmware, std::size_t offset)
{
    return withCrcFixed (flipped (std::move (firmware), offset));
}

// The stand-in's header and CRC over other filler, as a release that borrowed
// its layout would have.
Bytes refilled (Bytes firmware)
{
    // Keeps the 24 header bytes and the 4 CRC bytes and sets everything between them to one value.
    std::fill (firmware.begin() + 24, firmware.end() - 4, 0x5a);
    return withCrcFixed (std::move (firmware));
}

// Drops bytes from the end without rewriting the CRC.
Bytes shortened (Bytes firmware, std::size_t bytes)
{
    firmware.resize (firmware.size() - bytes);
    return firmware;
}

// A firmware to offer recogniseStandin, with the header values it must return, or nothing when it
// must refuse.
struct Candidate
{
    const char* name;
    Bytes firmware;
    std::optional<std::int32_t> svnNumber; // nothing: not the stand-in
    std::string version;
};

// Offset 5000 lies in the filler, offset 20 in the zero padding after "1.2.00", and 188927 is the
// last CRC byte of the 188928-byte default; dropping one byte leaves 188927 bytes, which is not
// whole blocks.
const std::vector<Candidate> candidates {
    { "the default stand-in", image_format::makeStandinFirmware(), 1162, "1.2.00" },
    { "a stand-in of other values", image_format::makeStandinFirmware (-7, "1.3.00 beta", 2), -7, "1.3.00 beta" },
    { "a version text of all 16 bytes", image_format::makeStandinFirmware (1, "0123456789abcdef", 1), 1, "0123456789abcdef" },
    { "one filler byte changed, CRC fixed", changed (image_format::makeStandinFirmware(), 5000), {}, "" },
    { "a byte after the version text's end changed, CRC fixed", changed (image_format::makeStandinFirmware(), 20), {}, "" },
    { "the CRC changed", flipped (image_format::makeStandinFirmware(), 188927), {}, "" },
    // The filler depends on the place alone, so this is the stand-in of 368 blocks.
    { "the last block cut off, CRC fixed", withCrcFixed (shortened (image_format::makeStandinFirmware(), 512)), 1162, "1.2.00" },
    { "the stand-in's header over other filler", refilled (image_format::makeStandinFirmware (1162, "1.2.00", 2)), {}, "" },
    { "a binary of zero bytes", Bytes (188928, 0x00), {}, "" },
    { "an empty binary", Bytes(), {}, "" },
    { "not whole blocks", shortened (image_format::makeStandinFirmware(), 1), {}, "" },
};
} // namespace

// Whether a result exists must match the table, and its values are compared only when both have
// one.
TEST (ImageFormat, OnlyTheStandinByteForByteIsRecognisedAsTheStandin)
{
    for (const auto& candidate : candidates)
    {
        const auto standin = image_format::recogniseStandin (candidate.firmware);
        ASSERT_EQ (standin.has_value(), candidate.svnNumber.has_value()) << candidate.name;
        if (standin)
        {
            EXPECT_EQ (standin->svnNumber, *candidate.svnNumber) << candidate.name;
            EXPECT_EQ (standin->version, candidate.version) << candidate.name;
        }
    }
}
