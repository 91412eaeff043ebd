/*
 * Reads the firmware image that model::FirmwareClass carries using only the frame layout, with no
 * help from the program's own parser. storedFrames cuts the image into frames, unpack undoes the
 * seven-bit packing of each data frame's block, and crc32 and littleEndian32 check the payload
 * once it is joined back together. UnfilledImage checks the base class's defaults and setters on
 * an image that has no data. The #error guard stops the build unless both macros exist, because
 * the tests branch on one and open the file the other names.
 */
#include "model/FirmwareClass.h"
#include "support/WireBytes.h"

#include <gtest/gtest.h>

#include <vector>

#if ! defined(ZORVY_FIRMWARE_IS_STANDIN) || ! defined(ZORVY_STANDIN_FIRMWARE_FILE)
    #error "the build defines ZORVY_FIRMWARE_IS_STANDIN and ZORVY_STANDIN_FIRMWARE_FILE for this test"
#endif

// The image that the program carries, read with nothing but the frame layout:
// frames end at F7, a data frame's block is packed seven bits to a byte.

namespace
{
using Bytes = std::vector<juce::uint8>;

using wire::closingFrame;
using wire::openingFrame;
const Bytes dataFrameHeader { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x52, 0x00 }; // flag 00: a block follows
// 8 header bytes + 590 packed bytes + the closing F7 = 599.
constexpr std::size_t dataFrameSize = 599;
// 516 block bytes in groups of seven: 73 full groups take 73 × 8 = 584 bytes, and the last 5 bytes
// take 1 + 5 more, so 590.
constexpr std::size_t packedBlockSize = 590;
constexpr std::size_t payloadSize = 512;
constexpr std::size_t blockCount = 369;

std::vector<Bytes> storedFrames()
{
    const model::FirmwareClass image;
    auto cut = wire::cutAfterEachF7 (image.getData(), image.getSize());
    // A non-empty remainder would mean the image does not end exactly on an F7.
    EXPECT_EQ (cut.leftOver.size(), 0u);
    return cut.frames;
}

// A carrier byte, then up to seven bytes; carrier bit 6 is bit 7 of the first.
Bytes unpack (const juce::uint8* packed, std::size_t size)
{
    Bytes out;
    // Each group of eight starts with its carrier at `group`. The `group + 1 + i < size` check
    // stops a short last group at the data that is really there, so 590 packed bytes give 516.
    for (std::size_t group = 0; group < size; group += 8)
        for (std::size_t i = 0; i < 7 && group + 1 + i < size; ++i)
            out.push_back (static_cast<juce::uint8> (packed[group + 1 + i] | (((packed[group] >> (6 - i)) & 1) << 7)));
    return out;
}

juce::uint32 crc32 (const juce::uint8* data, std::size_t size)
{
    // CRC-32 with the reflected polynomial, the initial value all ones and a final inversion.
    juce::uint32 crc = 0xffffffff;
    for (std::size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xedb88320 : crc >> 1;
    }
    return ~crc;
}

juce::uint32 littleEndian32 (const juce::uint8* bytes)
{
    // The top byte is cast to uint32 before its 24-bit shift, because a shifted int could
    // overflow.
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<juce::uint32> (bytes[3]) << 24);
}

// Exposes the protected setters, as any other image would use them.
class UnfilledImage final : public model::FirmwareBaseClass
{
public:
    // The name, version and SVN number are given, but no data is set, so the image stays empty.
    UnfilledImage() : FirmwareBaseClass ("Name", "0.0.1", 42) {}
};
} // namespace

TEST (FirmwareClass, ReportsTheStoredImageAndItsValues)
{
    const model::FirmwareClass image;

    EXPECT_EQ (image.getSize(), 221049u);
    ASSERT_NE (image.getData(), nullptr);
    EXPECT_EQ (image.getData()[5], 0x1b); // model identifier
    EXPECT_EQ (image.getTag(), 0);

#if ZORVY_FIRMWARE_IS_STANDIN
    EXPECT_EQ (image.getProductName(), "Zorvy");
    EXPECT_EQ (image.getVersion(), "1.2.00");
    EXPECT_EQ (image.getSVNNumber(), 1162);
#endif
}

TEST (FirmwareBaseClass, AnUnfilledImageIsEmptyWithTagZero)
{
    UnfilledImage image;

    EXPECT_EQ (image.getData(), nullptr);
    EXPECT_EQ (image.getSize(), 0u);
    EXPECT_EQ (image.getTag(), 0);
    EXPECT_EQ (image.getProductName(), "Name");
    EXPECT_EQ (image.getVersion(), "0.0.1");
    EXPECT_EQ (image.getSVNNumber(), 42);

    image.setTag (-7);
    image.setProductName ("Other");
    EXPECT_EQ (image.getTag(), -7);
    EXPECT_EQ (image.getProductName(), "Other");
}

TEST (FirmwareImage, CutAtEachF7GivesOpeningFrameDataFramesAndClosingFrame)
{
    const auto frames = storedFrames();
    // 369 data frames plus the opening and the closing frame make 371.
    ASSERT_EQ (frames.size(), 371u);

    EXPECT_EQ (frames.front(), openingFrame);
    EXPECT_EQ (frames.back(), closingFrame);

    for (std::size_t n = 1; n <= blockCount; ++n)
    {
        const auto& frame = frames[n];
        ASSERT_EQ (frame.size(), dataFrameSize) << "frame " << n;
        EXPECT_EQ (Bytes (frame.begin(), frame.begin() + 8), dataFrameHeader) << "frame " << n;
        // Every byte between F0 and F7 must be seven-bit data.
        for (std::size_t i = 1; i + 1 < frame.size(); ++i)
            ASSERT_LT (frame[i], 0x80) << "frame " << n << ", byte " << i;
    }
}

TEST (FirmwareImage, BlocksCarryTheirIndexAndTheCount)
{
    const auto frames = storedFrames();
    ASSERT_EQ (frames.size(), 371u);

    for (std::size_t n = 1; n <= blockCount; ++n)
    {
        const auto block = unpack (frames[n].data() + 8, packedBlockSize);
        ASSERT_EQ (block.size(), 516u);
        // The first two block bytes hold the index, high byte first and counted from zero, so
        // frame n carries n − 1. Bytes 2 and 3 hold the total count.
        EXPECT_EQ ((block[0] << 8) | block[1], static_cast<int> (n - 1)) << "frame " << n;
        EXPECT_EQ ((block[2] << 8) | block[3], static_cast<int> (blockCount)) << "frame " << n;
        // The last group holds five bytes; its carrier's two spare bits are 1.
        EXPECT_EQ (frames[n][8 + 584] & 0x03, 0x03) << "frame " << n;
    }
}

TEST (FirmwareImage, BlocksReassembleTheStandinFirmware)
{
#if ! ZORVY_FIRMWARE_IS_STANDIN
    // GTEST_SKIP returns from the test body, so nothing below it runs.
    GTEST_SKIP() << "the build carries a release image, not the stand-in";
#endif
    const auto frames = storedFrames();
    ASSERT_EQ (frames.size(), 371u);

    Bytes firmware;
    for (std::size_t n = 1; n <= blockCount; ++n)
    {
        const auto block = unpack (frames[n].data() + 8, packedBlockSize);
        // The four index and count bytes are dropped, which leaves the 512 payload bytes.
        firmware.insert (firmware.end(), block.begin() + 4, block.end());
    }

    // 369 × 512 = 188928 bytes.
    ASSERT_EQ (firmware.size(), blockCount * payloadSize);
    EXPECT_EQ (Bytes (firmware.begin(), firmware.begin() + 4), (Bytes { 'Z', 'R', 'V', 'Y' }));
    EXPECT_EQ (littleEndian32 (firmware.data() + 4), 1162u);
    // The version is a string of 16 bytes, padded with zeros, that starts at offset 8.
    EXPECT_EQ (Bytes (firmware.begin() + 8, firmware.begin() + 24), (Bytes { '1', '.', '2', '.', '0', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));

    const auto crcOffset = firmware.size() - 4;
    // The CRC routine is checked first against the standard input of nine digits, so a mismatch
    // below points at the image.
    EXPECT_EQ (crc32 (reinterpret_cast<const juce::uint8*> ("123456789"), 9), 0xcbf43926u); // the check value
    // The last four bytes hold, low byte first, the CRC of everything before them.
    EXPECT_EQ (littleEndian32 (firmware.data() + crcOffset), crc32 (firmware.data(), crcOffset));

    juce::MemoryBlock built;
    ASSERT_TRUE (juce::File (ZORVY_STANDIN_FIRMWARE_FILE).loadFileAsData (built));
    // The joined payload must match the file that the build produced, byte for byte.
    EXPECT_EQ (Bytes (static_cast<const juce::uint8*> (built.getData()), static_cast<const juce::uint8*> (built.getData()) + built.getSize()), firmware);
}
