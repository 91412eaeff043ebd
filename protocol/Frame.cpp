/*
 * Builds pedal SysEx data and whole frames, and recognises data meant for a given model.
 */
#include "protocol/Frame.h"

#include <algorithm>

namespace protocol
{
Bytes buildFrameData (std::uint8_t modelId, std::uint8_t command, const Bytes& payload)
{
    // For example, a ping to model 1B with no payload becomes 00 7E 5A 00 1B 00.
    Bytes data (manufacturerId.begin(), manufacturerId.end());
    data.push_back (deviceByte);
    data.push_back (modelId);
    data.push_back (command);
    data.insert (data.end(), payload.begin(), payload.end());
    return data;
}

Bytes buildFrame (std::uint8_t modelId, std::uint8_t command, const Bytes& payload)
{
    const auto data = buildFrameData (modelId, command, payload);
    Bytes frame;
    // The frame is the data plus F0 and F7, so the reserve is exact.
    frame.reserve (frameSize (data.size()));
    frame.push_back (startByte);
    frame.insert (frame.end(), data.begin(), data.end());
    frame.push_back (endByte);
    return frame;
}

bool isPedalFrame (const std::uint8_t* data, std::size_t size, std::uint8_t modelId)
{
    // Checking the size before any read guarantees the header and command byte, so callers may
    // read data[commandOffset] after a true result.
    if (data == nullptr || size < minimumDataSize)
        return false;

    return std::equal (manufacturerId.begin(), manufacturerId.end(), data + manufacturerOffset) && data[deviceOffset] == deviceByte
           && data[modelIdOffset] == modelId;
}
} // namespace protocol
