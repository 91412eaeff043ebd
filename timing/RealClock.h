#pragma once

#include "timing/Clock.h"

namespace timing
{
// The machine's own time: the calling juce::Thread's wait, which a stop
// request interrupts; a plain sleep on other threads.
class RealClock final : public Clock
{
public:
    // The one the program uses.
    static RealClock& instance();

    double now() override;
    bool pause (int milliseconds) override;
    void waitUntil (juce::Thread& thread, double deadline) override;
    void wake (juce::Thread& thread) override;
    void threadStarting() override {}
    void threadEnding() override {}
};
} // namespace timing
