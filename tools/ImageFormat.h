#pragma once

// The packing, unpacking and checking of the pedal's SysEx firmware image
// (its layout: protocol/ImageLayout.h). Shared by the command-line tools and
// the tests; the program itself never builds or checks an image, it only
// carries one.

#include "protocol/ImageLayout.h"

#include <optional>
#include <string>

namespace image_format
{
using Bytes = protocol::Bytes;

constexpr std::uint8_t defaultModelId = protocol::zorvyModelId;

// The complete image for a firmware binary whose size is a non-zero multiple
// of 512 bytes, or an error text.
struct PackResult
{
    Bytes image;
    std::optional<std::string> error;
};
PackResult packImage (const Bytes& firmware, std::uint8_t modelId = defaultModelId);

// Where and why an image breaks the layout. Frames count from 0 (the opening
// frame), bytes from 0 (the F0 start byte) within their frame.
struct ImageError
{
    std::size_t frame = 0;
    std::size_t frameByte = 0;
    std::size_t imageOffset = 0;
    std::string what;

    // "frame 12, byte 3 (image offset 7190): ..."
    std::string describe() const;
};

struct ImageSummary
{
    std::size_t bytes = 0;
    std::size_t frames = 0;
    std::uint8_t modelId = 0;
    std::size_t blocks = 0;
    Bytes firmware; // the payloads of all blocks, in block order
};

struct CheckResult
{
    ImageSummary summary; // complete only when there is no error
    std::optional<ImageError> error;
};

// Checks the frame layout only: frame boundaries and sizes, order, headers,
// flag bytes, block indices and count, spare carrier bits. What the firmware
// payload contains is not looked at.
CheckResult checkImage (const std::uint8_t* data, std::size_t size);
} // namespace image_format
