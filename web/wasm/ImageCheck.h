#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The check of a firmware image as the web page needs it: the verdict of
// `zorvy-image check`, and where each frame lies, so that the page sends
// views into its own copy of the image instead of copies.
class ImageCheck
{
public:
    struct FrameSpan
    {
        std::size_t offset;
        std::size_t size;
    };

    ImageCheck (const std::uint8_t* image, std::size_t size);

    bool ok() const { return error.empty(); }
    // As `zorvy-image check` describes the fault; empty when the image is fine.
    const std::string& errorText() const { return error; }

    std::uint8_t modelId() const { return model; }
    std::size_t blocks() const { return blockCount; }
    std::size_t frameCount() const { return frames.size(); }
    // The SVN number in the header of a firmware that is the stand-in byte
    // for byte (its CRC included); nothing for any other firmware.
    std::optional<std::int32_t> standinSvnNumber() const { return standinSvn; }
    // Nothing for an index past the last frame.
    std::optional<FrameSpan> frame (std::size_t index) const;

private:
    std::string error;
    std::uint8_t model = 0;
    std::size_t blockCount = 0;
    std::optional<std::int32_t> standinSvn;
    std::vector<FrameSpan> frames;
};
