#pragma once

#include "timing/Clock.h"

#include <functional>

namespace downloader
{
// Runs the start-up search for the pedal on a thread of its own, so that the
// message thread paints the window and handles messages meanwhile. The
// search reports its result itself, by message.
class DeviceSearch : private juce::Thread
{
public:
    // `search` runs on the thread; it must give way to a stop request. Its
    // waits go through `clock`.
    DeviceSearch (std::function<void()> search, timing::Clock& clock);
    ~DeviceSearch() override;

    // Starts a search, once the one before it has ended.
    void start();

    // Returns once no search uses the link. A search ends by itself after one
    // look per round of pairs (see midi::Midi::findDevice).
    void waitUntilDone();

    // Asks a running search to stop and waits for it; the link's waits give
    // way to the request, so this takes about as long as closing the ports.
    void stop();

    static constexpr int stopTimeoutMs = 2500;

private:
    void run() override;

    const std::function<void()> search;
    timing::Clock& clock;
};
} // namespace downloader
