/*
 * Builds an SVNUpdate from two plain integers, a number and a source; two updates are equal only
 * when the code, the number and the source all match.
 */
#include "message/SVNUpdate.h"

namespace message
{
SVNUpdate::SVNUpdate (juce::int32 svnNumberIn, juce::int32 sourceIn)
        : BaseMessage (MessageCode::svnUpdate),
          svnNumber (svnNumberIn),
          source (sourceIn)
{
}

bool SVNUpdate::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    const auto& o = static_cast<const SVNUpdate&> (other);
    return svnNumber == o.svnNumber && source == o.source;
}
} // namespace message
