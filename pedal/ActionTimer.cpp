#include "pedal/ActionTimer.h"

#include <cmath>

namespace pedal
{
ActionTimer::ActionTimer()
    : juce::Thread ("Virtual pedal")
{
    startThread();
}

ActionTimer::~ActionTimer()
{
    stop();
}

void ActionTimer::schedule (double delayMs, std::function<void()> action)
{
    {
        const juce::ScopedLock sl (lock);
        pending.emplace (juce::Time::getMillisecondCounterHiRes() + delayMs, std::move (action));
    }
    notify();
}

void ActionTimer::stop()
{
    stopThread (stopTimeoutMs);

    const juce::ScopedLock sl (lock);
    pending.clear();
}

void ActionTimer::run()
{
    while (! threadShouldExit())
    {
        double msUntilNext = -1.0;
        if (auto action = takeDueAction (msUntilNext))
            action();
        else
            wait (msUntilNext < 0.0 ? -1 : juce::jmax (1, static_cast<int> (std::ceil (msUntilNext))));
    }
}

std::function<void()> ActionTimer::takeDueAction (double& msUntilNext)
{
    const juce::ScopedLock sl (lock);
    if (pending.empty())
        return {};

    const auto first = pending.begin();
    msUntilNext = first->first - juce::Time::getMillisecondCounterHiRes();
    if (msUntilNext > 0.0)
        return {};

    auto action = std::move (first->second);
    pending.erase (first);
    return action;
}
} // namespace pedal
