#pragma once

#include <juce_core/juce_core.h>

namespace downloader
{
// Every pause of the transfer goes through here, so that tests can check the
// exact sequence of waits without sleeping.
class Waiter
{
public:
    virtual ~Waiter() = default;

    // Called on the transfer thread. Must return early when the thread is
    // asked to stop.
    virtual void pause (juce::Thread& transferThread, int milliseconds) = 0;
};
} // namespace downloader
