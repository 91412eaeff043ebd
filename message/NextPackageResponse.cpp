/*
 * Builds a package response from its index, the count and a copy of its bytes. Equality needs the
 * code and all three to match: the same index, the same count and the same bytes in order.
 */
#include "message/NextPackageResponse.h"

namespace message
{
NextPackageResponse::NextPackageResponse (juce::uint32 indexIn, juce::uint32 countIn, const juce::Array<juce::uint8>& dataIn)
        : BaseMessage (MessageCode::nextPackageResponse),
          index (indexIn),
          count (countIn),
          data (dataIn)
{
}

bool NextPackageResponse::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    const auto& o = static_cast<const NextPackageResponse&> (other);
    return index == o.index && count == o.count && data == o.data;
}
} // namespace message
