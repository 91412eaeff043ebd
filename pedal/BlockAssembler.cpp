/*
 * Rebuilds firmware from unpacked blocks. begin resets everything, and add checks each block's
 * size, index and count header before appending its payload. finish reports the first failure, or
 * a missing tail. A failure is kept in firstFailure, so finish reports the earliest one even when
 * later blocks were sound.
 */
#include "pedal/BlockAssembler.h"

namespace pedal
{
void BlockAssembler::begin()
{
    begun = true;
    expectedIndex = 0;
    blockCount = 0;
    firmware.reset();
    firstFailure = juce::Result::ok();
}

juce::Result BlockAssembler::add (const protocol::Bytes& block)
{
    if (! begun)
        return fail ("data frame before the opening frame");

    if (block.size() != protocol::blockSize)
        return fail ("block " + juce::String (expectedIndex) + " unpacked to " + juce::String (block.size()) + " bytes, not " + juce::String (protocol::blockSize));

    const int index = protocol::readBigEndian16 (block.data() + protocol::blockIndexOffset);
    const int count = protocol::readBigEndian16 (block.data() + protocol::blockCountOffset);
    const auto expected = expectedIndex;
    // The expected index follows the block that actually arrived. With blocks 0, 2, 3, block 2
    // fails as "block 1 was due", then block 3 matches and is appended, but finish still fails on
    // the stored failure.
    expectedIndex = index + 1;

    if (index != expected)
        return fail ("block " + juce::String (index) + " arrived where block " + juce::String (expected) + " was due");

    // Block 0 sets the count that every later block must repeat. The check index >= count also
    // rejects a block 0 that gives count 0.
    if (index == 0)
        blockCount = count;

    if (count != blockCount || index >= count)
        return fail ("block " + juce::String (index) + " gives block count " + juce::String (count) + ", block 0 gave " + juce::String (blockCount));

    firmware.append (block.data() + protocol::blockPayloadOffset, protocol::payloadSize);
    return juce::Result::ok();
}

juce::Result BlockAssembler::finish() const
{
    if (! begun)
        return juce::Result::fail ("closing frame without an opening frame");

    if (firstFailure.failed())
        return firstFailure;

    // With a count of 300 and 299 blocks accepted, this gives "299 of 300 blocks arrived".
    if (blockCount == 0 || expectedIndex != blockCount)
        return juce::Result::fail (juce::String (expectedIndex) + " of " + juce::String (blockCount) + " blocks arrived");

    return juce::Result::ok();
}

const juce::MemoryBlock& BlockAssembler::getFirmware() const
{
    return firmware;
}

juce::Result BlockAssembler::fail (const juce::String& reason)
{
    auto failure = juce::Result::fail (reason);
    // Only the first failure is kept; later ones are still returned to the caller of add.
    if (firstFailure.wasOk())
        firstFailure = failure;
    return failure;
}
} // namespace pedal
