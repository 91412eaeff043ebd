#pragma once

#include <juce_core/juce_core.h>

namespace timing
{
// Every wait of the updater and of the virtual pedal goes through a Clock, so
// that tests can run whole updates in simulated time and check the exact
// sequence of waits. The rule for early wake-ups is the same everywhere: a
// pause lasts its whole time and ends early only for a stop request; a
// timer's wait also ends when the timer is woken.
class Clock
{
public:
    static constexpr double noDeadline = -1.0;

    virtual ~Clock() = default;

    // Milliseconds since a fixed start; only differences mean anything.
    // Called on any thread.
    virtual double now() = 0;

    // Waits `milliseconds` on the calling thread. On a juce::Thread a stop
    // request ends the wait, and it returns false.
    virtual bool pause (int milliseconds) = 0;

    // Called on `thread`, which sleeps until its next job: waits until
    // `deadline` (this clock's time; noDeadline for none), until wake(), or
    // until a stop request. A wake() that came while the thread was busy
    // ends its next wait at once.
    virtual void waitUntil (juce::Thread& thread, double deadline) = 0;
    virtual void wake (juce::Thread& thread) = 0;

    // A thread that waits on this clock takes part in its time from before it
    // starts until its end: threadStarting() on the thread that starts it,
    // just before the start; threadEnding() as its own last step.
    virtual void threadStarting() = 0;
    virtual void threadEnding() = 0;
};
} // namespace timing
