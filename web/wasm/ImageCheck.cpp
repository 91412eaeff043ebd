/*
 * Checks the image once, at construction, and keeps the result: on failure only the error text;
 * otherwise the model, the block count, the SVN number when recogniseStandin matches the firmware,
 * and each frame's offset and size, found by walking the image.
 */
#include "web/wasm/ImageCheck.h"

#include "protocol/FrameIterator.h"
#include "tools/ImageFormat.h"
#include "tools/StandinFirmware.h"

ImageCheck::ImageCheck (const std::uint8_t* image, std::size_t size)
{
    const auto result = image_format::checkImage (image, size);
    if (result.error)
    {
        error = result.error->describe();
        // Leaves model and blockCount at 0 and the frame list empty, so frame() gives nothing for
        // every index.
        return;
    }

    model = result.summary.modelId;
    blockCount = result.summary.blocks;
    if (const auto standin = image_format::recogniseStandin (result.summary.firmware))
        standinSvn = standin->svnNumber;
    // A checked image is a run of whole frames: each piece is one of them.
    frames.reserve (result.summary.frames);
    protocol::FrameIterator pieces (image, size);
    while (const auto piece = pieces.next())
        frames.push_back ({ piece->offset, piece->size });
}

std::optional<ImageCheck::FrameSpan> ImageCheck::frame (std::size_t index) const
{
    if (index >= frames.size())
        return std::nullopt;
    return frames[index];
}
