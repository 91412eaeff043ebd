/*
 * Builds and checks the pedal's SysEx firmware image. packImage splits the firmware into payloads
 * and gives each one a big-endian block index and block count. It packs each block seven bits to a
 * byte and frames it between an opening and a closing frame, all made by buildFrame. checkImage
 * runs a Checker that takes the bytes piece by piece through FrameIterator and tests each piece
 * against the same layout in order, collecting the payloads into the summary. The first error
 * stops it and records the frame, the byte within that frame and the image offset.
 */
#include "tools/ImageFormat.h"

#include "protocol/FrameIterator.h"

#include <algorithm>
#include <cstdio>

namespace image_format
{
namespace
{
using namespace protocol;

// Three chars hold the two hex digits and the terminator; for example, 0x7E gives "7E".
std::string hex (std::uint8_t byte)
{
    char text[3];
    std::snprintf (text, sizeof (text), "%02X", byte);
    return text;
}

// Writes the high byte first and keeps only the low 16 bits; for example, 369 is written as 01 71.
void appendBigEndian16 (Bytes& out, std::size_t value)
{
    out.push_back (static_cast<std::uint8_t> ((value >> 8) & 0xff));
    out.push_back (static_cast<std::uint8_t> (value & 0xff));
}

// Every frame's payload starts with the flag byte, and the packed block, if there is one, follows
// it. Opening and closing frames pass no block, so their payload is the flag alone.
void appendFrame (Bytes& image, std::uint8_t modelId, std::uint8_t command, std::uint8_t flag, const Bytes& packedBlock = {})
{
    Bytes payload (1 + packedBlock.size());
    payload[0] = flag;
    std::copy (packedBlock.begin(), packedBlock.end(), payload.begin() + 1);
    const auto frame = buildFrame (modelId, command, payload);
    image.insert (image.end(), frame.begin(), frame.end());
}

// Walks an image frame by frame; the first error found ends the walk. Errors
// name bytes by their place in the whole frame, F0 first.
class Checker
{
public:
    Checker (const std::uint8_t* dataIn, std::size_t sizeIn) : data (dataIn), size (sizeIn) {}

    CheckResult run()
    {
        // bytes is filled in even when the check fails, so a caller can still report the size.
        result.summary.bytes = size;

        // An empty image fails at frame 0, byte 0, offset 0, instead of with the
        // missing-closing-frame error below.
        if (size == 0)
        {
            failAt (0, 0, 0, "the image is empty");
            return result;
        }

        FrameIterator frames (data, size);
        std::size_t frame = 0;

        // frame counts the pieces already accepted, so it is also the index of the current piece.
        while (const auto piece = frames.next())
        {
            // Any piece after the closing frame is an error, even one that would be a well-formed
            // frame.
            if (closingSeen)
            {
                failAt (frame, piece->offset, 0, "bytes follow the closing frame");
                return result;
            }

            // checkCut runs first, so checkFrame can rely on a complete piece that starts with F0,
            // ends with F7 and holds only bytes below 80 in between.
            if (! checkCut (frame, *piece) || ! checkFrame (frame, piece->offset, piece->size))
                return result;

            ++frame;
        }

        // Reached when the pieces run out. The error points at the end of the image, offset size.
        if (! closingSeen)
        {
            failAt (frame, size, 0, "the image ends without a closing frame (F0 00 7E 5A 00 mm 52 01 F7)");
            return result;
        }

        // frames is set only on success; after an error the summary stays partial.
        result.summary.frames = frame;
        return result;
    }

private:
    // Records the error; always false.
    bool failAt (std::size_t frame, std::size_t frameStart, std::size_t frameByteAt, std::string what)
    {
        // The image offset is the frame's start plus the byte within the frame; for example, byte
        // 3 of a frame starting at 7187 gives offset 7190.
        result.error = ImageError { frame, frameByteAt, frameStart + frameByteAt, std::move (what) };
        return false;
    }

    std::uint8_t dataByte (std::size_t start, std::size_t dataOffset) const { return data[start + frameByte (dataOffset)]; }

    // Whether the piece up to the next F7 is a frame: F0, bytes below 80, F7.
    bool checkCut (std::size_t frame, const FrameIterator::Piece& piece)
    {
        // A piece that does not start with F0 fails at its byte 0.
        if (piece.data[0] != startByte)
            return failAt (frame, piece.offset, 0, "the frame starts with " + hex (piece.data[0]) + ", expected F0");

        // For a complete piece the last byte is F7 and is left out of the scan. For a piece cut
        // off by the end of the image, every byte after the first is scanned.
        const auto inner = piece.complete ? piece.size - 1 : piece.size;
        for (std::size_t i = 1; i < inner; ++i)
            if (piece.data[i] >= highBit)
                return failAt (frame, piece.offset, i,
                               "byte " + hex (piece.data[i]) + " inside the frame; only the F0 start byte and the F7 end byte may be 80 or above");

        // This test comes after the scan, so a bad byte in a cut-off frame is reported first. The
        // reported position is one past the piece's last byte.
        if (! piece.complete)
            return failAt (frame, piece.offset, piece.size, "the image ends inside the frame, before its F7 end byte");

        return true;
    }

    bool expectByte (std::size_t frame, std::size_t start, std::size_t dataOffset, std::uint8_t expected, const char* name)
    {
        const auto found = dataByte (start, dataOffset);
        if (found == expected)
            return true;
        // The position goes through frameByte so that, like every other error, it counts from F0.
        return failAt (frame, start, frameByte (dataOffset), std::string (name) + " is " + hex (found) + ", expected " + hex (expected));
    }

    // length counts the whole frame, including F0 and F7.
    bool expectLength (std::size_t frame, std::size_t start, std::size_t length, std::size_t expected, const char* kind)
    {
        if (length == expected)
            return true;

        const auto what = std::string ("a ") + kind + " has " + std::to_string (expected) + " bytes";
        // For a frame that is too short, the error points at the F7 that ended it, at length - 1;
        // for example, length 8 against 10 points at byte 7.
        if (length < expected)
            return failAt (frame, start, length - 1, "F7 end byte after " + std::to_string (length) + " bytes; " + what);
        // For a frame that is too long, the error points at the byte sitting where F7 belongs, at
        // expected - 1.
        return failAt (frame, start, expected - 1, "byte " + hex (data[start + expected - 1]) + " where the F7 end byte belongs; " + what);
    }

    bool checkFrame (std::size_t frame, std::size_t start, std::size_t length)
    {
        // Up to the flag byte: F0, manufacturer, device, model, command, flag.
        if (length < shortFrameSize)
            return failAt (frame, start, length - 1, "F7 end byte after " + std::to_string (length) + " bytes; no frame of the image is shorter than "
                                                          + std::to_string (shortFrameSize));

        // The manufacturer identifier bytes are compared in order, and the first mismatch is the
        // error.
        for (std::size_t i = 0; i < manufacturerId.size(); ++i)
            if (! expectByte (frame, start, manufacturerOffset + i, manufacturerId[i], "the manufacturer identifier byte"))
                return false;

        if (! expectByte (frame, start, deviceOffset, deviceByte, "the device byte"))
            return false;

        // Frame 0 must be the opening frame. Its model identifier is recorded without a test, and
        // every later frame must repeat it.
        if (frame == 0)
        {
            result.summary.modelId = dataByte (start, modelIdOffset);
            return expectByte (frame, start, commandOffset, beginCommand, "the opening frame's command byte")
                   && expectByte (frame, start, flagOffset, noBlockFlag, "the opening frame's flag byte")
                   && expectLength (frame, start, length, shortFrameSize, "opening frame");
        }

        // Every frame after the first uses the block command. The flag byte then tells a data
        // frame from the closing frame.
        if (! expectByte (frame, start, modelIdOffset, result.summary.modelId, "the model identifier (as in the opening frame)")
            || ! expectByte (frame, start, commandOffset, blockCommand, "the command byte"))
            return false;

        const auto flag = dataByte (start, flagOffset);
        if (flag == noBlockFlag)
            return checkClosingFrame (frame, start, length);
        if (flag == blockFollowsFlag)
            return checkDataFrame (frame, start, length);
        // Any other flag value fails at the flag byte itself.
        return failAt (frame, start, frameByte (flagOffset), "the flag byte is " + hex (flag) + ", expected 00 (data frame) or 01 (closing frame)");
    }

    bool checkClosingFrame (std::size_t frame, std::size_t start, std::size_t length)
    {
        if (! expectLength (frame, start, length, shortFrameSize, "closing frame"))
            return false;

        // An image must carry at least one block.
        if (result.summary.blocks == 0)
            return failAt (frame, start, frameByte (flagOffset), "a closing frame before any data frame");

        // blockCount comes from frame 1, so closing after fewer data frames than promised fails
        // here; for example, a count of 369 with 368 data frames. Too many data frames are caught
        // earlier, by the index test.
        if (result.summary.blocks != blockCount)
            return failAt (frame, start, frameByte (flagOffset),
                           "closing frame after " + std::to_string (result.summary.blocks) + " data frames; the blocks give the count "
                               + std::to_string (blockCount));
        // From here on, run() treats any further piece as trailing bytes.
        closingSeen = true;
        return true;
    }

    bool checkDataFrame (std::size_t frame, std::size_t start, std::size_t length)
    {
        if (! expectLength (frame, start, length, dataFrameSize, "data frame"))
            return false;

        // packedStart is where the block begins, counted from F0, and packed points at the
        // seven-bit packed block inside the frame.
        constexpr auto packedStart = frameByte (blockOffset);
        const auto* packed = data + start + packedStart;
        // The index and the count are read back from the unpacked 8-bit block, not from the packed
        // bytes.
        const auto block = unpack7 (packed, packedBlockSize);

        // Both lie in the first group, behind its carrier.
        constexpr std::size_t indexByte = packedStart + 1 + blockIndexOffset;
        // These name, for error messages, the packed bytes that hold each field. The 1 skips the
        // carrier byte that leads the group.
        constexpr std::size_t countByte = packedStart + 1 + blockCountOffset;

        const auto index = readBigEndian16 (block.data() + blockIndexOffset);
        const auto count = readBigEndian16 (block.data() + blockCountOffset);
        // Frame 0 is the opening frame, so data frame n must carry block n - 1.
        const auto expectedIndex = frame - 1;

        if (index != expectedIndex)
            return failAt (frame, start, indexByte, "block index " + std::to_string (index) + ", expected " + std::to_string (expectedIndex));

        // Frame 1 sets the count that every later data frame must repeat. A count of 0 is refused,
        // since no index could lie below it.
        if (frame == 1)
        {
            if (count == 0)
                return failAt (frame, start, countByte, "block count 0");
            blockCount = count;
        }
        else if (count != blockCount)
            return failAt (frame, start, countByte, "block count " + std::to_string (count) + ", expected " + std::to_string (blockCount) + " as in frame 1");

        // Catches more data frames than the count allows; with a count of 2, the third data frame
        // carries index 2 and fails here.
        if (index >= blockCount)
            return failAt (frame, start, indexByte, "block index " + std::to_string (index) + " is not below the block count " + std::to_string (blockCount));

        // The carrier of the short last group: its lowest bits belong to no byte.
        constexpr std::size_t lastGroupBytes = blockSize % groupSize;
        // Each full group of groupSize bytes takes groupSize + 1 packed bytes, so the short
        // group's carrier follows all the full groups.
        constexpr std::size_t lastCarrier = blockSize / groupSize * (groupSize + 1);
        // The mask covers the carrier's low groupSize - lastGroupBytes bits, which no byte of the
        // short group uses.
        constexpr std::uint8_t spareBits = (1u << (groupSize - lastGroupBytes)) - 1u;
        // Ties this test to the layout: the block ends in a short group, exactly two bits are
        // spare, and packImage asks pack7 to set them.
        static_assert (lastGroupBytes != 0 && spareBits == 0x03 && blockSpareBits == SpareBits::set);

        const auto carrier = packed[lastCarrier];
        // All spare bits must be 1; for example, a carrier of 7D has spare bits 01 and fails
        // against 03.
        if ((carrier & spareBits) != spareBits)
            return failAt (frame, start, packedStart + lastCarrier,
                           "the last group's carrier " + hex (carrier) + " has spare bits " + hex (carrier & spareBits) + ", expected " + hex (spareBits));

        // The payload, which is the block past its index and count, is appended only after every
        // test has passed, so the firmware builds up in block order.
        result.summary.firmware.insert (result.summary.firmware.end(), block.begin() + blockPayloadOffset, block.end());
        ++result.summary.blocks;
        return true;
    }

    const std::uint8_t* const data;
    const std::size_t size;
    CheckResult result;
    // Taken from frame 1, and compared with every later data frame and again at the closing frame.
    std::size_t blockCount = 0;
    // Set by the closing frame; after it, run() refuses any further piece.
    bool closingSeen = false;
};
} // namespace

PackResult packImage (const Bytes& firmware, std::uint8_t modelId)
{
    // checkCut refuses any byte of 80 or above inside a frame, and the model identifier goes into
    // every frame. On error the image is left empty.
    if (modelId >= highBit)
        return { {}, "the model identifier must be below 80 (hexadecimal), not " + hex (modelId) };

    // Only whole payloads are packed; for example, 188,928 bytes (369 × 512) pass, and 1,000 bytes
    // do not.
    if (firmware.empty() || firmware.size() % payloadSize != 0)
        return { {}, "the firmware is " + std::to_string (firmware.size()) + " bytes; it must be a non-zero multiple of " + std::to_string (payloadSize) };

    const auto blocks = firmware.size() / payloadSize;
    // The limit keeps the index and the count within the two-byte fields written below.
    if (blocks > maxBlockCount)
        return { {}, "the firmware has " + std::to_string (blocks) + " blocks of " + std::to_string (payloadSize) + " bytes; at most "
                         + std::to_string (maxBlockCount) + " fit the block count" };

    Bytes image;
    // The exact final size: an opening and a closing frame plus one data frame per block.
    image.reserve (2 * shortFrameSize + blocks * dataFrameSize);

    appendFrame (image, modelId, beginCommand, noBlockFlag);

    // Indices count from 0, and the Checker expects block n in frame n + 1.
    for (std::size_t index = 0; index < blocks; ++index)
    {
        Bytes block;
        block.reserve (blockSize);
        appendBigEndian16 (block, index);
        appendBigEndian16 (block, blocks);
        const auto* payload = firmware.data() + index * payloadSize;
        block.insert (block.end(), payload, payload + payloadSize);

        // The block is the index, the count, then the payload, packed with its spare carrier bits
        // set as the Checker requires.
        appendFrame (image, modelId, blockCommand, blockFollowsFlag, pack7 (block, blockSpareBits));
    }

    // The closing frame pairs the block command with the no-block flag, unlike the opening frame's
    // begin command.
    appendFrame (image, modelId, blockCommand, noBlockFlag);
    return { image, {} };
}

std::string ImageError::describe() const
{
    return "frame " + std::to_string (frame) + ", byte " + std::to_string (frameByte) + " (image offset " + std::to_string (imageOffset) + "): " + what;
}

CheckResult checkImage (const std::uint8_t* data, std::size_t size)
{
    // A fresh Checker for each call, so no state carries over from one image to the next.
    return Checker (data, size).run();
}
} // namespace image_format
