#pragma once

#include "timing/ClockedThread.h"

#include <functional>

namespace downloader
{
// Runs the search for the pedal, and the watch for it, on a thread of its
// own, so that the message thread paints the window and handles messages
// meanwhile. The search reports its results itself, by message.
class DeviceSearch : private timing::ClockedThread
{
public:
    // `search` runs on the thread; it must give way to a stop request. Its
    // waits go through `clock`.
    DeviceSearch (std::function<void()> search, timing::Clock& clock);
    ~DeviceSearch() override;

    // Starts a search, once the one before it has ended; called on any thread.
    void start();

    // Asks a running search to stop and waits for it; the link's waits give
    // way to the request, so this takes about as long as closing the ports.
    void stop();

    static constexpr int stopTimeoutMs = 2500;

private:
    void work() override;
    void waitUntilDone();

    const std::function<void()> search;
};
} // namespace downloader
