/*
 * Brackets every thread's life on its Clock: threadStarting() runs on the starting thread before
 * startThread(), and threadEnding() runs on the thread itself after work() returns.
 */
#include "timing/ClockedThread.h"

namespace timing
{
ClockedThread::ClockedThread (const juce::String& name, Clock& clockToUse)
    : juce::Thread (name),
      clock (clockToUse)
{
}

void ClockedThread::startOnClock()
{
    clock.threadStarting();
    startThread();
}

void ClockedThread::run()
{
    work();
    clock.threadEnding();
}
} // namespace timing
