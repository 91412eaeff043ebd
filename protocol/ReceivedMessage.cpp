/*
 * Accepts a raw message only when it is one whole SysEx, strips its F0 and F7, and sorts the data
 * that is left into ignored, ping answer or reply data for one model.
 */
#include "protocol/ReceivedMessage.h"

#include "protocol/Frame.h"

namespace protocol
{
namespace
{
// F0 and F7 alone: the smallest whole SysEx.
constexpr std::size_t envelopeSize = frameSize (0);
} // namespace

std::optional<ByteView> sysExDataOf (const std::uint8_t* message, std::size_t size)
{
    // Null and size are tested before message[0] and message[size - 1] are read, so a short
    // message is never indexed out of range.
    if (message == nullptr || size < envelopeSize || message[0] != startByte || message[size - 1] != endByte)
        return std::nullopt;

    // A 5-byte message F0 a b c F7 leaves the 3 bytes a b c.
    return ByteView { message + frameByte (0), size - envelopeSize };
}

FrameKind classifySysExData (const std::uint8_t* data, std::size_t size, std::uint8_t modelId)
{
    if (! isPedalFrame (data, size, modelId))
        return FrameKind::ignored;

    // Reached only once isPedalFrame accepts the data; any command other than the ping answer
    // counts as reply data.
    return data[commandOffset] == pingAnswerCommand ? FrameKind::pingAnswer : FrameKind::replyData;
}

FrameKind classifyMessage (const std::uint8_t* message, std::size_t size, std::uint8_t modelId)
{
    const auto data = sysExDataOf (message, size);
    return data ? classifySysExData (data->data, data->size, modelId) : FrameKind::ignored;
}
} // namespace protocol
