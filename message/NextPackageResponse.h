/*
 * Declares the package response: an index, a count and the package bytes, each const and set once
 * when the message is built.
 */
#pragma once

#include "message/BaseMessage.h"

namespace message
{
class NextPackageResponse : public BaseMessage
{
public:
    NextPackageResponse (juce::uint32 indexIn, juce::uint32 countIn, const juce::Array<juce::uint8>& dataIn);

    bool equals (const BaseMessage& other) const override;

    const juce::uint32 index;
    const juce::uint32 count;
    const juce::Array<juce::uint8> data;
};
} // namespace message
