/*
 * Checks UpdatePlan's arithmetic for a 371-frame image: the bar value and the milliseconds left at
 * each step of the pause, the data frames and the reconnect attempts, and the pause and frame gap
 * each run kind uses.
 */
#include "protocol/UpdatePlan.h"

#include <gtest/gtest.h>

using protocol::UpdatePlan;
using protocol::UpdatePosition;
using protocol::UpdateStep;

namespace
{
constexpr int imageFrames = 371;
} // namespace

// The values the window shows and the times it tells, at the steps of an
// update of the image's 371 frames, written out by hand.
TEST (UpdatePlan, ProgressAndTimeLeftAtEachStep)
{
    struct Case
    {
        const char* what;
        protocol::RunKind run;
        UpdatePosition position;
        double progress;
        int millisecondsLeft;
    };
    constexpr auto interactive = protocol::RunKind::interactive;
    constexpr auto automatic = protocol::RunKind::automatic;
    // As the expected values show, the pause fills 0.1 of the bar in 40 steps of 500 ms, at 0.0025
    // each. The data frames share 0.5 up to 0.6, so with 369 frames left the value is 0.1 + 2 ×
    // 0.5/371. Each failed reconnect adds 0.05 until eight fill the bar, and each attempt costs
    // 2800 ms.
    const Case cases[] = {
        { "interactive, first pause step", interactive, { UpdateStep::pause, 1, 370, 0 }, 0.0025, 39 * 500 + 370 * 50 + 2800 },
        { "interactive, pause over", interactive, { UpdateStep::pause, 40, 370, 0 }, 0.1, 370 * 50 + 2800 },
        { "interactive, first data frame", interactive, { UpdateStep::dataFrames, 40, 369, 0 }, 0.10269541778975742, 50 + 369 * 50 + 2800 },
        { "automatic, first data frame", automatic, { UpdateStep::dataFrames, 0, 369, 0 }, 0.10269541778975742, 40 + 369 * 40 + 2800 },
        { "last data frame", automatic, { UpdateStep::dataFrames, 0, 0, 0 }, 0.6, 40 + 2800 },
        { "restart, by plan found at once", automatic, { UpdateStep::reconnect, 0, 0, 0 }, 0.6, 2800 },
        { "one failed reconnect", automatic, { UpdateStep::reconnect, 0, 0, 1 }, 0.65, 7 * 2800 },
        { "seven failed", interactive, { UpdateStep::reconnect, 0, 0, 7 }, 0.95, 2800 },
        { "eight failed: the bar is full by plan", interactive, { UpdateStep::reconnect, 0, 0, 8 }, 1.0, 0 },
    };

    for (const auto& c : cases)
    {
        // Each row gets a plan of its own run kind; the frame count is always 371.
        const UpdatePlan plan (c.run, imageFrames);
        EXPECT_DOUBLE_EQ (plan.progressAt (c.position), c.progress) << c.what;
        EXPECT_EQ (plan.millisecondsLeftAt (c.position), c.millisecondsLeft) << c.what;
    }
}

// The 50 ms and 40 ms gaps checked here are the per-frame costs in the interactive and automatic
// time-left rows above.
TEST (UpdatePlan, OnlyAnInteractiveUpdatePausesAndItsFramesGoSlower)
{
    const UpdatePlan interactive (protocol::RunKind::interactive, imageFrames);
    const UpdatePlan automatic (protocol::RunKind::automatic, imageFrames);

    EXPECT_TRUE (interactive.pausesAfterOpeningFrame());
    EXPECT_FALSE (automatic.pausesAfterOpeningFrame());
    EXPECT_EQ (interactive.frameGapMs(), 50);
    EXPECT_EQ (automatic.frameGapMs(), 40);
}
