#include "downloader/DeviceSearch.h"

namespace downloader
{
DeviceSearch::DeviceSearch (std::function<void()> searchToRun, timing::Clock& clockToUse)
    : juce::Thread ("Device search"),
      search (std::move (searchToRun)),
      clock (clockToUse)
{
}

DeviceSearch::~DeviceSearch()
{
    stop();
}

void DeviceSearch::start()
{
    waitUntilDone();
    clock.threadStarting();
    startThread();
}

void DeviceSearch::waitUntilDone()
{
    // Also past the end of run(): JUCE marks the thread stopped only after
    // it, and startThread would do nothing until then.
    waitForThreadToExit (-1);
}

void DeviceSearch::stop()
{
    stopThread (stopTimeoutMs);
}

void DeviceSearch::run()
{
    search();
    clock.threadEnding();
}
} // namespace downloader
