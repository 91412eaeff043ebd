#pragma once

#include "core/Verdict.h"
#include "message/BaseMessage.h"

#include <juce_core/juce_core.h>

#include <optional>

// How one pedal's update ended, for the lines and events that report it.
struct UpdateOutcome
{
    juce::String port;
    juce::String identity;
    core::Verdict verdict = core::Verdict::failed;
    // Read back after the restart; none when nothing was read.
    std::optional<int> pedalRevision;
    std::optional<int> imageRevision;
    double seconds = 0.0;
};

// Follows one update session's messages and tells, at its verdict, how the
// update of its pedal ended. The pedal is the one named at the start, or else
// the first found: an automatic run updates that one, and a pedal found after
// the restart is the same pedal under a new identity.
class UpdateRecord
{
public:
    UpdateRecord (double startMs, juce::String port = {}, juce::String identity = {});

    // The outcome when `message` is the verdict.
    std::optional<UpdateOutcome> observe (const message::BaseMessage& message, double nowMs);

    // The session closed without a verdict: its pedal never answered.
    UpdateOutcome closedWithoutVerdict (double nowMs) const;

    // The outcome as of the verdict; none before it.
    const std::optional<UpdateOutcome>& outcome() const noexcept { return finished; }

private:
    UpdateOutcome outcomeAt (core::Verdict verdict, double nowMs) const;

    const double startMs;
    UpdateOutcome known;
    std::optional<UpdateOutcome> finished;
};
