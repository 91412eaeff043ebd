/*
 * Declares the text message: its code and one string fixed when it is made.
 */
#pragma once

#include "message/BaseMessage.h"

namespace message
{
class TextMessage : public BaseMessage
{
public:
    explicit TextMessage (const juce::String& textIn);

    bool equals (const BaseMessage& other) const override;

    const juce::String text;
};
} // namespace message
