#pragma once

#include "protocol/Frame.h"

#include <optional>

namespace protocol
{
// The SVN number (firmware revision) that the pedal's reply carries: the first
// four bytes of its unpacked payload, least significant first.
constexpr std::size_t svnNumberSize = 4;

// The reply's payload for `number`: its `bytes` lowest bytes (zeros beyond
// the four it has), packed with the spare bits clear, as the pedal sends it.
Bytes svnReplyPayload (std::int32_t number, std::size_t bytes = svnNumberSize);

// The SVN number in the SysEx data of one reply frame: the first four
// unpacked payload bytes, least significant first. Empty when the payload
// unpacks to fewer than four bytes. Never reads past `size`; null data holds
// no number.
std::optional<std::int32_t> readSvnNumber (const std::uint8_t* replyData, std::size_t size);

// Where an SVN number that the components pass on came from.
constexpr std::int32_t svnNumberFromPedal = 2;
constexpr std::int32_t svnNumberFromImage = 3;
} // namespace protocol
