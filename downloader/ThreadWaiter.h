#pragma once

#include "downloader/Waiter.h"

namespace downloader
{
// The real pauses: the thread's own wait, which a stop request interrupts.
class ThreadWaiter : public Waiter
{
public:
    void pause (juce::Thread& transferThread, int milliseconds) override;
};
} // namespace downloader
