#pragma once

#include "pedal/PedalTimings.h"
#include "pedal/Scenario.h"
#include "protocol/Frame.h"

namespace pedal
{
// Everything that sets one virtual pedal apart from another.
struct PedalSettings
{
    // What the pedal runs before an update.
    static constexpr juce::int32 oldRevision = 1100;
    static constexpr int fullSvnReplyBytes = 4;
    static constexpr int noFrame = -1;

    static PedalSettings forScenario (Scenario scenario, const PedalTimings& timings = {});

    juce::uint8 modelId = protocol::zorvyModelId;
    bool bootMode = true;
    juce::int32 revision = oldRevision;
    double restartMs = PedalTimings().restartMs;
    bool returnsAfterRestart = true;
    double pingAnswerDelayMs = 0.0;
    bool answersSvnQuery = true;
    // How many bytes of the revision number the SVN reply carries.
    int svnReplyBytes = fullSvnReplyBytes;
    // Counted from 0 among the data frames of one update; the frame is lost
    // in the first update only.
    int lostDataFrame = noFrame;
    int changedDataFrame = noFrame;
    // 0: the flash is never busy.
    double flashBusyMs = 0.0;
    // 0: the pedal is there from the start.
    double appearAfterMs = 0.0;
    // 0: no noise.
    double noiseIntervalMs = 0.0;
    // Added to the port name in both modes, to tell two pedals apart.
    juce::String portNameSuffix;
};
} // namespace pedal
