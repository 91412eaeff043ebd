/*
 * Waits the baseline pauses on its own thread. measure stores the counts, starts the thread and
 * blocks until run returns, so the results can be read once measure returns.
 */
#include "SleepBaseline.h"

SleepBaseline::SleepBaseline() : juce::Thread ("Sleep baseline") {}

SleepBaseline::~SleepBaseline()
{
    stopThread (1000);
}

void SleepBaseline::measure (int frameGaps, int gapMs, int reconnectMs, int pingLookMs)
{
    frameGapCount = frameGaps;
    frameGapMs = gapMs;
    reconnectDelayMs = reconnectMs;
    lookMs = pingLookMs;
    startThread();
    waitForThreadToExit (-1);
}

void SleepBaseline::run()
{
    gaps.clear();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    auto previous = start;

    for (int i = 0; i < frameGapCount; ++i)
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();
        // Gaps are taken from the second start on, so N frame pauses give N-1 gaps, such as 369
        // from 370.
        if (i > 0)
            gaps.push_back (now - previous);
        previous = now;
        clock.pause (frameGapMs);
    }

    clock.pause (reconnectDelayMs);
    clock.pause (lookMs);
    totalMs = juce::Time::getMillisecondCounterHiRes() - start;
}
