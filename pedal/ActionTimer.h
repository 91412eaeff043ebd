#pragma once

#include "timing/ClockedThread.h"

#include <functional>
#include <map>

namespace pedal
{
// Runs actions at their time on `clock`, on a thread of its own, as a
// device's firmware would: late answers, the restart, noise. Actions must be
// short.
class ActionTimer final : private timing::ClockedThread
{
public:
    explicit ActionTimer (timing::Clock& clock);
    ~ActionTimer() override;

    // Called on any thread.
    void schedule (double delayMs, std::function<void()> action);

    // Waits for a running action and drops the pending ones; nothing runs afterwards.
    void stop();

private:
    void work() override;
    std::function<void()> takeDueAction (double& nextDue);

    static constexpr int stopTimeoutMs = 2000;

    juce::CriticalSection lock;
    std::multimap<double, std::function<void()>> pending;
};
} // namespace pedal
