#pragma once

#include "protocol/ImageLayout.h"

#include <juce_core/juce_core.h>

namespace pedal
{
// Puts the firmware together from the unpacked blocks of one update, as the
// pedal's boot loader would, and keeps the first thing that went wrong.
class BlockAssembler
{
public:
    // An opening frame: forget any earlier update.
    void begin();

    // One unpacked block; says what was wrong with it, if anything.
    juce::Result add (const protocol::Bytes& block);

    // The closing frame: whether every block arrived, in order and sound.
    juce::Result finish() const;

    const juce::MemoryBlock& getFirmware() const;

private:
    juce::Result fail (const juce::String& reason);

    bool begun = false;
    int expectedIndex = 0;
    int blockCount = 0;
    juce::MemoryBlock firmware;
    juce::Result firstFailure = juce::Result::ok();
};
} // namespace pedal
