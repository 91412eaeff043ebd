#pragma once

#include "message/BaseMessage.h"

namespace message
{
class UpdateStatus : public BaseMessage
{
public:
    explicit UpdateStatus (juce::int32 statusIn);

    bool equals (const BaseMessage& other) const override;

    const juce::int32 status;
};
} // namespace message
