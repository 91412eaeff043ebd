/*
 * Declares SVNUpdate: its code plus two integers, svnNumber and source, both fixed at
 * construction.
 */
#pragma once

#include "message/BaseMessage.h"

namespace message
{
class SVNUpdate : public BaseMessage
{
public:
    SVNUpdate (juce::int32 svnNumberIn, juce::int32 sourceIn);

    bool equals (const BaseMessage& other) const override;

    const juce::int32 svnNumber;
    const juce::int32 source;
};
} // namespace message
