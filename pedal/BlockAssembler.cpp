#include "pedal/BlockAssembler.h"

namespace pedal
{
namespace
{
int readBigEndian16 (const juce::Array<juce::uint8>& bytes, int offset)
{
    return (bytes[offset] << 8) | bytes[offset + 1];
}
} // namespace

void BlockAssembler::begin()
{
    begun = true;
    expectedIndex = 0;
    blockCount = 0;
    firmware.reset();
    firstFailure = juce::Result::ok();
}

juce::Result BlockAssembler::add (const juce::Array<juce::uint8>& block)
{
    if (! begun)
        return fail ("data frame before the opening frame");

    if (block.size() != blockSize)
        return fail ("block " + juce::String (expectedIndex) + " unpacked to " + juce::String (block.size()) + " bytes, not " + juce::String (blockSize));

    const auto index = readBigEndian16 (block, indexOffset);
    const auto count = readBigEndian16 (block, countOffset);
    const auto expected = expectedIndex;
    expectedIndex = index + 1;

    if (index != expected)
        return fail ("block " + juce::String (index) + " arrived where block " + juce::String (expected) + " was due");

    if (index == 0)
        blockCount = count;

    if (count != blockCount || index >= count)
        return fail ("block " + juce::String (index) + " gives block count " + juce::String (count) + ", block 0 gave " + juce::String (blockCount));

    firmware.append (block.begin() + payloadOffset, payloadSize);
    return juce::Result::ok();
}

juce::Result BlockAssembler::finish() const
{
    if (! begun)
        return juce::Result::fail ("closing frame without an opening frame");

    if (firstFailure.failed())
        return firstFailure;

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
    if (firstFailure.wasOk())
        firstFailure = failure;
    return failure;
}
} // namespace pedal
