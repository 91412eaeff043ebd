#include "timing/RealClock.h"

#include <cmath>

namespace timing
{
namespace
{
// JUCE's waits take whole milliseconds; rounding up never ends a wait early.
int wholeMillisecondsUntil (double deadline, double now)
{
    return juce::jmax (1, static_cast<int> (std::ceil (deadline - now)));
}
} // namespace

RealClock& RealClock::instance()
{
    static RealClock clock;
    return clock;
}

double RealClock::now()
{
    return juce::Time::getMillisecondCounterHiRes();
}

bool RealClock::pause (int milliseconds)
{
    auto* thread = juce::Thread::getCurrentThread();
    if (thread == nullptr)
    {
        juce::Thread::sleep (milliseconds);
        return true;
    }

    // wait() also returns on a notify() meant for someone else; wait out the rest.
    const auto end = now() + milliseconds;
    for (;;)
    {
        if (thread->threadShouldExit())
            return false;

        const auto time = now();
        if (time >= end)
            return true;

        thread->wait (wholeMillisecondsUntil (end, time));
    }
}

void RealClock::waitUntil (juce::Thread& thread, double deadline)
{
    if (deadline == noDeadline)
    {
        thread.wait (-1);
        return;
    }

    const auto time = now();
    if (time < deadline)
        thread.wait (wholeMillisecondsUntil (deadline, time));
}

void RealClock::wake (juce::Thread& thread)
{
    thread.notify();
}
} // namespace timing
