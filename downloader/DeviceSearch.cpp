#include "downloader/DeviceSearch.h"

namespace downloader
{
DeviceSearch::DeviceSearch (std::function<void()> searchToRun, timing::Clock& clockToUse)
    : timing::ClockedThread ("Device search", clockToUse),
      search (std::move (searchToRun))
{
}

DeviceSearch::~DeviceSearch()
{
    stop();
}

void DeviceSearch::start()
{
    waitUntilDone();
    startOnClock();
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

void DeviceSearch::work()
{
    search();
}
} // namespace downloader
