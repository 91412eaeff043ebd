#pragma once

#include "protocol/RunKind.h"

#include <juce_core/juce_core.h>

namespace engine
{
// What the command line asks of an update session.
struct SessionOptions
{
    // An automatic run updates the first pedal found, unattended, and ends
    // with the verdict.
    protocol::RunKind run = protocol::RunKind::interactive;
    // How long an automatic run waits for a pedal; 0: one search.
    int pedalWaitMs = 0;
    // When not empty, only the pedal of this name may be updated.
    juce::String onlyDevice;
};
} // namespace engine
