#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace pedal
{
// What the virtual pedal does, picked by name in tests and the demo.
enum class Scenario
{
    boot,
    normal,
    absent,
    latePing,
    secondPair,
    neverReturns,
    slowRestart,
    noSvnReply,
    shortReply,
    dropFrame,
    corruptBlock,
    flashBusy,
    noisy,
    appearsLater,
    twoPedals,
    workshop
};

// Every scenario's name, in declaration order ("boot" first, the default).
juce::StringArray getScenarioNames();
juce::String getScenarioName (Scenario scenario);
// Empty for a name that is not a scenario's.
std::optional<Scenario> parseScenario (const juce::String& name);
} // namespace pedal
