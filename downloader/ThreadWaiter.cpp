/*
 * Pauses through the thread's wait, which a stop request cuts short.
 */
#include "downloader/ThreadWaiter.h"

namespace downloader
{
void ThreadWaiter::pause (juce::Thread& transferThread, int milliseconds)
{
    transferThread.wait (milliseconds);
}
} // namespace downloader
