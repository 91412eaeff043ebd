/*
 * Declares the help-response message: a code plus a text fixed at construction.
 */
#pragma once

#include "message/BaseMessage.h"

namespace message
{
class HelpResponse : public BaseMessage
{
public:
    explicit HelpResponse (const juce::String& textIn);

    bool equals (const BaseMessage& other) const override;

    const juce::String text;
};
} // namespace message
