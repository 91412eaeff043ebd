#pragma once

#include "protocol/Frame.h"

namespace protocol
{
// The SVN number (firmware revision) that the pedal's reply carries: the first
// four bytes of its unpacked payload, least significant first.
constexpr std::size_t svnNumberSize = 4;

// The reply's payload for `number`: its `bytes` lowest bytes (zeros beyond
// the four it has), packed with the spare bits clear, as the pedal sends it.
Bytes svnReplyPayload (std::int32_t number, std::size_t bytes = svnNumberSize);

// Where an SVN number that the components pass on came from.
constexpr std::int32_t svnNumberFromPedal = 2;
constexpr std::int32_t svnNumberFromImage = 3;
} // namespace protocol
