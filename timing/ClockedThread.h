#pragma once

#include "timing/Clock.h"

namespace timing
{
// A thread whose waits go through a Clock. It takes part in the clock's time
// from just before it starts until its work has returned; that bracket is
// kept here, once, for every such thread. A subclass starts it with
// startOnClock() and puts its work in work().
class ClockedThread : public juce::Thread
{
public:
    ClockedThread (const juce::String& name, Clock& clockToUse);

protected:
    // Notes the thread with the clock, then starts it.
    void startOnClock();

    // The thread's body; it must give way to a stop request.
    virtual void work() = 0;

    Clock& clock;

private:
    void run() final;

    // Started only through startOnClock(), which the clock must see.
    using juce::Thread::startThread;
};
} // namespace timing
