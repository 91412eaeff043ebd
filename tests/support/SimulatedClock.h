#pragma once

#include "timing/Clock.h"

#include <functional>
#include <set>
#include <vector>

namespace testing_support
{
// Time that passes only when every party waits: then it jumps to the
// earliest deadline and wakes that one waiter (the one that began waiting
// first, if several are due), and to the next only once all wait again. The
// parties are the threads announced to the clock and the test's own thread,
// which lets time pass only inside letTimePass() and its own waits. So the
// order of events is the same on a loaded machine as on an idle one, and a
// whole update takes a fraction of a second. Waits that end at the same
// moment on different threads come in the order they began, which the
// threads decide: tests leave a margin where that order matters.
class SimulatedClock final : public timing::Clock
{
public:
    struct Pause
    {
        juce::String thread; // the juce::Thread's name; empty for another thread
        int milliseconds;
    };

    // The thread that makes the clock is the test's.
    SimulatedClock();

    double now() override;
    bool pause (int milliseconds) override;
    void waitUntil (juce::Thread& thread, double deadline) override;
    void wake (juce::Thread& thread) override;
    void threadStarting() override;
    void threadEnding() override;

    // Called on the test's thread, which does not run the message loop
    // meanwhile: lets `milliseconds` of time pass, as a wait that is not
    // one of the program's pauses.
    void letTimePass (int milliseconds);

    // Every pause so far, in the order they began.
    std::vector<Pause> getPauses() const;

private:
    struct Waiter
    {
        Waiter (double deadlineMs, juce::Thread* waitingThread, bool wakeableByOthers)
            : deadline (deadlineMs), thread (waitingThread), wakeable (wakeableByOthers)
        {
        }

        double deadline;
        juce::Thread* thread; // null: the test's thread, which waits on `event`
        bool wakeable;
        juce::uint64 order = 0;
        bool woken = false;
        juce::WaitableEvent event;
    };

    bool block (Waiter& waiter);
    bool enter (Waiter& waiter);
    void leave (Waiter& waiter, bool woken);
    void advanceIfAllWait();
    void wakeWaiter (Waiter& waiter);

    juce::CriticalSection lock;
    double nowMs = 0.0;
    // Parties that do not wait at this moment; the test's thread is one.
    int running = 1;
    juce::uint64 nextOrder = 0;
    std::vector<Waiter*> waiters;
    std::set<const juce::Thread*> pendingWakes;
    std::vector<Pause> pauses;
};

// Handles the messages queued so far and lets 100 ms of simulated time pass,
// by turns, until `condition` holds or `timeoutMs` of real time have passed.
// So the test sees what was posted within 100 ms of simulated time.
bool runUntil (SimulatedClock& clock, const std::function<bool()>& condition, int timeoutMs = 30000);
} // namespace testing_support
