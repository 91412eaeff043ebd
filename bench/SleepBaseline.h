#pragma once

#include "timing/RealClock.h"

#include <vector>

// The machine's own timing, measured beside the updater: a thread that waits
// the pauses of an automatic transfer with the transfer's own wait call and
// nothing else. What the updater takes beyond it is the updater's.
class SleepBaseline : private juce::Thread
{
public:
    SleepBaseline();
    ~SleepBaseline() override;

    // Runs the pauses and returns when they are over.
    void measure (int frameGaps, int gapMs, int reconnectMs, int pingLookMs);

    // The gaps between the starts of successive frame pauses, in ms.
    const std::vector<double>& getGaps() const { return gaps; }

    // From the first frame pause to the end of the last wait, in ms.
    double getTotalMs() const { return totalMs; }

private:
    void run() override;

    timing::RealClock& clock = timing::RealClock::instance();
    int frameGapCount = 0;
    int frameGapMs = 0;
    int reconnectDelayMs = 0;
    int lookMs = 0;
    std::vector<double> gaps;
    double totalMs = 0.0;
};
