#pragma once

#include "protocol/RunKind.h"

namespace protocol
{
// The parts of an update, in order: the opening frame; in an interactive
// update, a pause for the pedal to erase its flash; the data frames; the
// wait for the pedal's restart and the attempts to find it again; the read
// back of its revision.
enum class UpdateStep
{
    openingFrame,
    pause,
    dataFrames,
    reconnect,
    readBack
};

// Where a transfer stands: its step, and how far into it.
struct UpdatePosition
{
    UpdateStep step = UpdateStep::openingFrame;
    int pauseStepsDone = 0;
    int framesLeft = 0;
    int failedReconnects = 0;
};

// The plan of an update: what is sent when, and the progress shown at each
// step. Every front end follows it, so that the timing lives in one place.
class UpdatePlan
{
public:
    static constexpr int pauseSteps = 40;
    static constexpr int pauseStepMs = 500;
    static constexpr int interactiveFrameGapMs = 50;
    static constexpr int automaticFrameGapMs = 40;
    static constexpr int restartWaitMs = 2500;
    static constexpr int reconnectAttempts = 8;
    // How long a search waits for the answers to its pings before its one look.
    static constexpr int pingAnswerWaitMs = 300;

    // `frameCount`: the image's frames, the opening frame included.
    UpdatePlan (RunKind run, int frameCount);

    // Only an interactive update pauses after the opening frame.
    bool pausesAfterOpeningFrame() const { return ! automatic; }
    int frameGapMs() const { return automatic ? automaticFrameGapMs : interactiveFrameGapMs; }

    // The progress shown at `position`, from 0 to 1: the pause fills the bar
    // to 10 %, the data frames take it evenly to 60 %, and each failed
    // reconnect attempt adds 5 %, so that the last one fills it.
    double progressAt (const UpdatePosition& position) const;

    // What is left by plan before the pause or gap that comes next: the rest
    // of the pause, the gap after the frame just sent and after each one
    // still to send, and the restart. By plan the first attempt to reconnect
    // finds the pedal; once one has failed, the attempts left may all be
    // needed.
    int millisecondsLeftAt (const UpdatePosition& position) const;

private:
    const bool automatic;
    const int frameCount;
};
} // namespace protocol
