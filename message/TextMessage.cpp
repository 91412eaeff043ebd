/*
 * Builds a text message holding its string; equality needs the same code and a text that matches
 * character for character.
 */
#include "message/TextMessage.h"

namespace message
{
TextMessage::TextMessage (const juce::String& textIn)
        : BaseMessage (MessageCode::textMessage),
          text (textIn)
{
}

bool TextMessage::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    const auto& o = static_cast<const TextMessage&> (other);
    return text == o.text;
}
} // namespace message
