/*
 * Builds a help-response message holding its text; equality checks the code first, and only then
 * casts the other message to compare texts.
 */
#include "message/HelpResponse.h"

namespace message
{
HelpResponse::HelpResponse (const juce::String& textIn)
        : BaseMessage (MessageCode::helpResponse),
          text (textIn)
{
}

bool HelpResponse::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    const auto& o = static_cast<const HelpResponse&> (other);
    return text == o.text;
}
} // namespace message
