/*
 * Declares the progress message: its code and one double value fixed at construction.
 */
#pragma once

#include "message/BaseMessage.h"

namespace message
{
class ProgressUpdate : public BaseMessage
{
public:
    explicit ProgressUpdate (double progressIn);

    bool equals (const BaseMessage& other) const override;

    const double progress;
};
} // namespace message
