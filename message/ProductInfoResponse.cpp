/*
 * Builds a product-info response holding its text; two responses are equal only when the codes
 * match and the texts are identical.
 */
#include "message/ProductInfoResponse.h"

namespace message
{
ProductInfoResponse::ProductInfoResponse (const juce::String& textIn)
        : BaseMessage (MessageCode::productInfoResponse),
          text (textIn)
{
}

bool ProductInfoResponse::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    const auto& o = static_cast<const ProductInfoResponse&> (other);
    return text == o.text;
}
} // namespace message
