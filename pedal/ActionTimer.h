#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <map>

namespace pedal
{
// Runs actions at their time on a thread of its own, as a device's firmware
// would: late answers, the restart, noise. Actions must be short.
class ActionTimer final : private juce::Thread
{
public:
    ActionTimer();
    ~ActionTimer() override;

    // Called on any thread.
    void schedule (double delayMs, std::function<void()> action);

    // Waits for a running action and drops the pending ones; nothing runs afterwards.
    void stop();

private:
    void run() override;
    std::function<void()> takeDueAction (double& msUntilNext);

    static constexpr int stopTimeoutMs = 2000;

    juce::CriticalSection lock;
    std::multimap<double, std::function<void()>> pending;
};
} // namespace pedal
