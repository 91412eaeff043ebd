/*
 * Turns an update's position into the bar's progress and the time left by plan, from fixed step
 * lengths; the run kind picks the frame gap, and the frame count spreads the data frames evenly
 * from 10 to 60 %.
 */
#include "protocol/UpdatePlan.h"

namespace protocol
{
namespace
{
constexpr double progressPerPauseStep = 0.0025;
constexpr double percentAfterLastFrame = 60.0;
constexpr double percentOfDataFrames = 50.0;
constexpr double percentOfWhole = 100.0;
constexpr double progressPerFailedReconnect = 0.05;
// From the last frame until the pedal is back by plan: the wait before the
// reconnect and the look after its ping.
constexpr int restartByPlanMs = UpdatePlan::restartWaitMs + UpdatePlan::pingAnswerWaitMs;
} // namespace

UpdatePlan::UpdatePlan (RunKind run, int frames)
    : automatic (run == RunKind::automatic),
      frameCount (frames)
{
}

double UpdatePlan::progressAt (const UpdatePosition& position) const
{
    switch (position.step)
    {
        case UpdateStep::pause:
            // Each of the 40 pause steps adds 0.25 %, so a finished pause stands at 10 %.
            return position.pauseStepsDone * progressPerPauseStep;
        case UpdateStep::dataFrames:
            // With 371 frames, 369 left give (60 - 369 * 50 / 371) / 100, about 0.103, and none
            // left gives 0.6.
            return (percentAfterLastFrame - position.framesLeft * percentOfDataFrames / frameCount) / percentOfWhole;
        case UpdateStep::reconnect:
            return percentAfterLastFrame / percentOfWhole + position.failedReconnects * progressPerFailedReconnect;
        case UpdateStep::openingFrame:
        case UpdateStep::readBack:
            break;
    }

    // The opening frame and the read back show no progress of their own here.
    return 0.0;
}

int UpdatePlan::millisecondsLeftAt (const UpdatePosition& position) const
{
    const auto framesMs = position.framesLeft * frameGapMs();

    switch (position.step)
    {
        case UpdateStep::pause:
            // At the start of an interactive pause with 370 frames left: 40 * 500 + 370 * 50 +
            // 2800 = 41300 ms.
            return (pauseSteps - position.pauseStepsDone) * pauseStepMs + framesMs + restartByPlanMs;
        case UpdateStep::dataFrames:
            return frameGapMs() + framesMs + restartByPlanMs;
        case UpdateStep::reconnect:
            // Before any failure one restart is counted; after 3 failures 5 attempts remain, so 5
            // * 2800 = 14000 ms.
            return (position.failedReconnects == 0 ? 1 : reconnectAttempts - position.failedReconnects) * restartByPlanMs;
        case UpdateStep::openingFrame:
        case UpdateStep::readBack:
            break;
    }

    return restartByPlanMs;
}
} // namespace protocol
