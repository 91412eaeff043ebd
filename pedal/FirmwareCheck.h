#pragma once

#include <juce_core/juce_core.h>

namespace pedal
{
// The checks the pedal makes of firmware it has put together, as the
// stand-in release defines them: its magic at the start, its revision number
// behind it, and the CRC-32 of everything before the last four bytes in them.
class FirmwareCheck
{
public:
    struct Outcome
    {
        juce::Result result;
        juce::int32 revision;
    };

    static Outcome check (const juce::MemoryBlock& firmware);
};
} // namespace pedal
