/*
 * Turns a scenario into pedal settings. It starts from the defaults, takes the restart time from
 * the timings, and changes at most one further field per scenario.
 */
#include "pedal/PedalSettings.h"

namespace pedal
{
namespace
{
// A block in the middle of the image, so that neither end hides the fault.
constexpr int faultyDataFrame = 100;
} // namespace

PedalSettings PedalSettings::forScenario (Scenario scenario, const PedalTimings& timings)
{
    PedalSettings settings;
    // Taken from the timings, so tests that shrink it shorten every scenario's restart;
    // slowRestart replaces it below.
    settings.restartMs = timings.restartMs;

    // These four keep the default pedal in boot mode; what sets them apart is laid out in the
    // ports and devices around the pedal.
    switch (scenario)
    {
        case Scenario::boot:
        case Scenario::workshop:
        case Scenario::absent:
        case Scenario::secondPair:
            break;
        case Scenario::twoPedals:
            // The suffix keeps this pedal's port name apart from another pedal's while leaving it
            // in boot mode.
            settings.portNameSuffix = " 2";
            break;
        case Scenario::normal:
            settings.bootMode = false;
            break;
        case Scenario::latePing:
            settings.pingAnswerDelayMs = timings.latePingAnswerMs;
            break;
        case Scenario::neverReturns:
            settings.returnsAfterRestart = false;
            break;
        case Scenario::slowRestart:
            settings.restartMs = timings.slowRestartMs;
            break;
        case Scenario::noSvnReply:
            settings.answersSvnQuery = false;
            break;
        case Scenario::shortReply:
            // The reply carries 2 of the fullSvnReplyBytes, 4, bytes of the revision.
            settings.svnReplyBytes = 2;
            break;
        case Scenario::dropFrame:
            // Data frame 100, counted from 0, sits in the middle of the image.
            settings.lostDataFrame = faultyDataFrame;
            break;
        case Scenario::corruptBlock:
            settings.changedDataFrame = faultyDataFrame;
            break;
        case Scenario::flashBusy:
            settings.flashBusyMs = timings.flashBusyMs;
            break;
        case Scenario::appearsLater:
            settings.appearAfterMs = timings.lateAppearanceMs;
            break;
        case Scenario::noisy:
            settings.noiseIntervalMs = timings.noiseIntervalMs;
            break;
    }

    return settings;
}
} // namespace pedal
