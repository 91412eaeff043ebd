#pragma once

#include "protocol/RunKind.h"

#include <juce_core/juce_core.h>

namespace engine
{
// What the command line asks of an update session. Built by name, each
// with...() giving a copy with one field set:
// SessionOptions().withRun (protocol::RunKind::automatic).withPedalWaitMs (30000)
struct SessionOptions
{
    // An automatic run updates the first pedal found, unattended, and ends
    // with the verdict.
    protocol::RunKind run = protocol::RunKind::interactive;
    // How long an automatic run waits for a pedal; 0: one search.
    int pedalWaitMs = 0;
    // When not empty, only the pedal of this name may be updated.
    juce::String onlyDevice;
    // When not empty, only the pedal whose ports have this identity may be.
    std::string onlyIdentity;

    [[nodiscard]] SessionOptions withRun (protocol::RunKind kind) const
    {
        auto options = *this;
        options.run = kind;
        return options;
    }

    [[nodiscard]] SessionOptions withPedalWaitMs (int milliseconds) const
    {
        auto options = *this;
        options.pedalWaitMs = milliseconds;
        return options;
    }

    [[nodiscard]] SessionOptions withOnlyIdentity (const std::string& identity) const
    {
        auto options = *this;
        options.onlyIdentity = identity;
        return options;
    }

    [[nodiscard]] SessionOptions withOnlyDevice (const juce::String& name) const
    {
        auto options = *this;
        options.onlyDevice = name;
        return options;
    }
};
} // namespace engine
