#pragma once

namespace protocol
{
// Whether a person watches the update. An automatic run takes the first
// pedal found, skips the pause for the pedal to erase its flash, sends
// faster, and ends with its verdict.
enum class RunKind
{
    interactive,
    automatic
};
} // namespace protocol
