/*
 * Declares the model-id response: its code and a single unsigned byte fixed at construction.
 */
#pragma once

#include "message/BaseMessage.h"

namespace message
{
class ModelIdResponse : public BaseMessage
{
public:
    explicit ModelIdResponse (juce::uint8 modelIdIn);

    bool equals (const BaseMessage& other) const override;

    const juce::uint8 modelId;
};
} // namespace message
