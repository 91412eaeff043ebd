#include "tools/ImageFormat.h"

#include <algorithm>
#include <cstdio>

namespace image_format
{
namespace
{
std::string hex (std::uint8_t byte)
{
    char text[3];
    std::snprintf (text, sizeof (text), "%02X", byte);
    return text;
}

std::uint16_t readBigEndian16 (const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t> ((bytes[0] << 8) | bytes[1]);
}

void appendBigEndian16 (Bytes& out, std::size_t value)
{
    out.push_back (static_cast<std::uint8_t> ((value >> 8) & 0xff));
    out.push_back (static_cast<std::uint8_t> (value & 0xff));
}

void appendFrameHeader (Bytes& out, std::uint8_t modelId, std::uint8_t command, std::uint8_t flag)
{
    out.push_back (startByte);
    out.insert (out.end(), manufacturerId.begin(), manufacturerId.end());
    out.push_back (deviceByte);
    out.push_back (modelId);
    out.push_back (command);
    out.push_back (flag);
}

// Walks an image frame by frame; the first error found ends the walk.
class Checker
{
public:
    Checker (const std::uint8_t* dataIn, std::size_t sizeIn) : data (dataIn), size (sizeIn) {}

    CheckResult run()
    {
        result.summary.bytes = size;

        if (size == 0)
        {
            failAt (0, 0, 0, "the image is empty");
            return result;
        }

        std::size_t frame = 0;
        std::size_t start = 0;

        while (start < size)
        {
            if (closingSeen)
            {
                failAt (frame, start, 0, "bytes follow the closing frame");
                return result;
            }

            const auto length = cutFrame (frame, start);
            if (! length || ! checkFrame (frame, start, *length))
                return result;

            start += *length;
            ++frame;
        }

        if (! closingSeen)
        {
            failAt (frame, size, 0, "the image ends without a closing frame (F0 00 7E 5A 00 mm 52 01 F7)");
            return result;
        }

        result.summary.frames = frame;
        return result;
    }

private:
    // Records the error; always false.
    bool failAt (std::size_t frame, std::size_t frameStart, std::size_t frameByte, std::string what)
    {
        result.error = ImageError { frame, frameByte, frameStart + frameByte, std::move (what) };
        return false;
    }

    // The frame's length up to and including its F7, or nothing on an error.
    std::optional<std::size_t> cutFrame (std::size_t frame, std::size_t start)
    {
        if (data[start] != startByte)
        {
            failAt (frame, start, 0, "the frame starts with " + hex (data[start]) + ", expected F0");
            return {};
        }

        for (auto i = start + 1; i < size; ++i)
        {
            if (data[i] == endByte)
                return i - start + 1;

            if (data[i] >= 0x80)
            {
                failAt (frame, start, i - start, "byte " + hex (data[i]) + " inside the frame; only the F0 start byte and the F7 end byte may be 80 or above");
                return {};
            }
        }

        failAt (frame, start, size - start, "the image ends inside the frame, before its F7 end byte");
        return {};
    }

    bool expectByte (std::size_t frame, std::size_t start, std::size_t frameByte, std::uint8_t expected, const char* name)
    {
        const auto found = data[start + frameByte];
        if (found == expected)
            return true;
        return failAt (frame, start, frameByte, std::string (name) + " is " + hex (found) + ", expected " + hex (expected));
    }

    bool expectLength (std::size_t frame, std::size_t start, std::size_t length, std::size_t expected, const char* kind)
    {
        if (length == expected)
            return true;

        const auto what = std::string ("a ") + kind + " has " + std::to_string (expected) + " bytes";
        if (length < expected)
            return failAt (frame, start, length - 1, "F7 end byte after " + std::to_string (length) + " bytes; " + what);
        return failAt (frame, start, expected - 1, "byte " + hex (data[start + expected - 1]) + " where the F7 end byte belongs; " + what);
    }

    bool checkFrame (std::size_t frame, std::size_t start, std::size_t length)
    {
        // Up to the flag byte: F0, manufacturer, device, model, command, flag.
        if (length < shortFrameSize)
            return failAt (frame, start, length - 1, "F7 end byte after " + std::to_string (length) + " bytes; no frame of the image is shorter than "
                                                          + std::to_string (shortFrameSize));

        for (std::size_t i = 0; i < manufacturerId.size(); ++i)
            if (! expectByte (frame, start, manufacturerOffset + i, manufacturerId[i], "the manufacturer identifier byte"))
                return false;

        if (! expectByte (frame, start, deviceOffset, deviceByte, "the device byte"))
            return false;

        if (frame == 0)
        {
            result.summary.modelId = data[start + modelIdOffset];
            return expectByte (frame, start, commandOffset, beginCommand, "the opening frame's command byte")
                   && expectByte (frame, start, flagOffset, flagNoBlock, "the opening frame's flag byte")
                   && expectLength (frame, start, length, shortFrameSize, "opening frame");
        }

        if (! expectByte (frame, start, modelIdOffset, result.summary.modelId, "the model identifier (as in the opening frame)")
            || ! expectByte (frame, start, commandOffset, blockCommand, "the command byte"))
            return false;

        const auto flag = data[start + flagOffset];
        if (flag == flagNoBlock)
            return checkClosingFrame (frame, start, length);
        if (flag == flagBlockFollows)
            return checkDataFrame (frame, start, length);
        return failAt (frame, start, flagOffset, "the flag byte is " + hex (flag) + ", expected 00 (data frame) or 01 (closing frame)");
    }

    bool checkClosingFrame (std::size_t frame, std::size_t start, std::size_t length)
    {
        if (! expectLength (frame, start, length, shortFrameSize, "closing frame"))
            return false;

        if (result.summary.blocks == 0)
            return failAt (frame, start, flagOffset, "a closing frame before any data frame");

        if (result.summary.blocks != blockCount)
            return failAt (frame, start, flagOffset, "closing frame after " + std::to_string (result.summary.blocks) + " data frames; the blocks give the count "
                                                         + std::to_string (blockCount));
        closingSeen = true;
        return true;
    }

    bool checkDataFrame (std::size_t frame, std::size_t start, std::size_t length)
    {
        if (! expectLength (frame, start, length, dataFrameSize, "data frame"))
            return false;

        const auto* packed = data + start + blockOffset;
        const auto block = unpack7 (packed, packedBlockSize);

        // Bytes 9 and 10 of the frame carry the index, 11 and 12 the count
        // (byte 8 is the carrier of the first group).
        constexpr std::size_t indexByte = blockOffset + 1;
        constexpr std::size_t countByte = blockOffset + 3;

        const auto index = readBigEndian16 (block.data());
        const auto count = readBigEndian16 (block.data() + 2);
        const auto expectedIndex = frame - 1;

        if (index != expectedIndex)
            return failAt (frame, start, indexByte, "block index " + std::to_string (index) + ", expected " + std::to_string (expectedIndex));

        if (frame == 1)
        {
            if (count == 0)
                return failAt (frame, start, countByte, "block count 0");
            blockCount = count;
        }
        else if (count != blockCount)
            return failAt (frame, start, countByte, "block count " + std::to_string (count) + ", expected " + std::to_string (blockCount) + " as in frame 1");

        if (index >= blockCount)
            return failAt (frame, start, indexByte, "block index " + std::to_string (index) + " is not below the block count " + std::to_string (blockCount));

        // The carrier of the short last group: its lowest bits belong to no byte.
        constexpr std::size_t lastGroupBytes = blockSize % groupSize;
        constexpr std::size_t lastCarrier = blockSize / groupSize * (groupSize + 1);
        constexpr std::uint8_t spareBits = (1u << (groupSize - lastGroupBytes)) - 1u;
        static_assert (lastGroupBytes != 0 && spareBits == 0x03);

        const auto carrier = packed[lastCarrier];
        if ((carrier & spareBits) != spareBits)
            return failAt (frame, start, blockOffset + lastCarrier,
                           "the last group's carrier " + hex (carrier) + " has spare bits " + hex (carrier & spareBits) + ", expected " + hex (spareBits));

        result.summary.firmware.insert (result.summary.firmware.end(), block.begin() + blockHeaderSize, block.end());
        ++result.summary.blocks;
        return true;
    }

    const std::uint8_t* const data;
    const std::size_t size;
    CheckResult result;
    std::size_t blockCount = 0;
    bool closingSeen = false;
};
} // namespace

std::uint32_t crc32 (const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

Bytes pack7 (const std::uint8_t* data, std::size_t size)
{
    Bytes out;
    out.reserve (packedSize (size));

    for (std::size_t group = 0; group < size; group += groupSize)
    {
        const auto count = std::min (groupSize, size - group);
        // Bits for the positions that a short group leaves empty are set.
        auto carrier = static_cast<std::uint8_t> ((1u << (groupSize - count)) - 1u);

        for (std::size_t i = 0; i < count; ++i)
            if ((data[group + i] & 0x80) != 0)
                carrier |= static_cast<std::uint8_t> (1u << (groupSize - 1 - i));

        out.push_back (carrier);
        for (std::size_t i = 0; i < count; ++i)
            out.push_back (data[group + i] & 0x7f);
    }

    return out;
}

Bytes unpack7 (const std::uint8_t* packed, std::size_t size)
{
    Bytes out;
    out.reserve (size);

    for (std::size_t group = 0; group < size; group += groupSize + 1)
    {
        const auto carrier = packed[group];
        const auto count = std::min (groupSize, size - group - 1);

        for (std::size_t i = 0; i < count; ++i)
        {
            const bool high = (carrier & (1u << (groupSize - 1 - i))) != 0;
            out.push_back (static_cast<std::uint8_t> ((packed[group + 1 + i] & 0x7f) | (high ? 0x80 : 0x00)));
        }
    }

    return out;
}

PackResult packImage (const Bytes& firmware, std::uint8_t modelId)
{
    if (modelId >= 0x80)
        return { {}, "the model identifier must be below 80 (hexadecimal), not " + hex (modelId) };

    if (firmware.empty() || firmware.size() % payloadSize != 0)
        return { {}, "the firmware is " + std::to_string (firmware.size()) + " bytes; it must be a non-zero multiple of " + std::to_string (payloadSize) };

    const auto blocks = firmware.size() / payloadSize;
    if (blocks > maxBlockCount)
        return { {}, "the firmware has " + std::to_string (blocks) + " blocks of " + std::to_string (payloadSize) + " bytes; at most "
                         + std::to_string (maxBlockCount) + " fit the block count" };

    Bytes image;
    image.reserve (2 * shortFrameSize + blocks * dataFrameSize);

    appendFrameHeader (image, modelId, beginCommand, flagNoBlock);
    image.push_back (endByte);

    for (std::size_t index = 0; index < blocks; ++index)
    {
        Bytes block;
        block.reserve (blockSize);
        appendBigEndian16 (block, index);
        appendBigEndian16 (block, blocks);
        const auto* payload = firmware.data() + index * payloadSize;
        block.insert (block.end(), payload, payload + payloadSize);

        appendFrameHeader (image, modelId, blockCommand, flagBlockFollows);
        const auto packed = pack7 (block.data(), block.size());
        image.insert (image.end(), packed.begin(), packed.end());
        image.push_back (endByte);
    }

    appendFrameHeader (image, modelId, blockCommand, flagNoBlock);
    image.push_back (endByte);

    return { image, {} };
}

std::string ImageError::describe() const
{
    return "frame " + std::to_string (frame) + ", byte " + std::to_string (frameByte) + " (image offset " + std::to_string (imageOffset) + "): " + what;
}

CheckResult checkImage (const std::uint8_t* data, std::size_t size)
{
    return Checker (data, size).run();
}
} // namespace image_format
