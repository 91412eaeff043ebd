#pragma once

#include "support/MessageLoop.h"

namespace testing_support
{
// Runs the message loop until everything queued before this call has been
// handled. Each round covers one more hop of a message that a handler posts
// on (the main window passes messages on to the panel: two rounds).
inline bool handleQueuedMessages (int rounds = 2)
{
    for (int round = 0; round < rounds; ++round)
    {
        auto reached = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([reached] { *reached = true; });
        if (! runUntil ([reached] { return *reached; }))
            return false;
    }
    return true;
}
} // namespace testing_support
