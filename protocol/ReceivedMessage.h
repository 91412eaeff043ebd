#pragma once

// What the updater makes of a message from the pedal's input, in every front
// end: the desktop link and the web page classify with the same rules.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace protocol
{
enum class FrameKind
{
    ignored,
    pingAnswer,
    replyData
};

// Bytes of a received message, not copied.
struct ByteView
{
    const std::uint8_t* data;
    std::size_t size;
};

// The SysEx data of a whole raw message, F0 to F7: the one rule for a
// message's end. A piece of a SysEx cut short of its F7 (which some port
// systems hand over as a message of its own), or anything else, has none.
// Never reads past `size`; null data is no message.
std::optional<ByteView> sysExDataOf (const std::uint8_t* message, std::size_t size);

// What received SysEx data is to the pedal `modelId`. Data shorter than
// header and command byte is ignored, never read past its end.
FrameKind classifySysExData (const std::uint8_t* data, std::size_t size, std::uint8_t modelId);

// The same for a whole raw message; only a whole SysEx is looked at.
FrameKind classifyMessage (const std::uint8_t* message, std::size_t size, std::uint8_t modelId);
} // namespace protocol
