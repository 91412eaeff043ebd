/*
 * Declares the product-info response: its code and a text, both fixed when the message is made.
 */
#pragma once

#include "message/BaseMessage.h"

namespace message
{
class ProductInfoResponse : public BaseMessage
{
public:
    explicit ProductInfoResponse (const juce::String& textIn);

    bool equals (const BaseMessage& other) const override;

    const juce::String text;
};
} // namespace message
