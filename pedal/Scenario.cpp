/*
 * Names the scenarios through one table that pairs each enumerator with its name, in declaration
 * order. The three functions scan it linearly: to list every name, to name one scenario, or to
 * look a scenario up by its name.
 */
#include "pedal/Scenario.h"

#include <array>
#include <utility>

namespace pedal
{
namespace
{
// Adding a scenario needs its pair here and the size raised to match; getScenarioName asserts for
// any scenario left out.
constexpr std::array<std::pair<Scenario, const char*>, 16> scenarioNames { {
    { Scenario::boot, "boot" },
    { Scenario::normal, "normal" },
    { Scenario::absent, "absent" },
    { Scenario::latePing, "late-ping" },
    { Scenario::secondPair, "second-pair" },
    { Scenario::neverReturns, "never-returns" },
    { Scenario::slowRestart, "slow-restart" },
    { Scenario::noSvnReply, "no-svn-reply" },
    { Scenario::shortReply, "short-reply" },
    { Scenario::dropFrame, "drop-frame" },
    { Scenario::corruptBlock, "corrupt-block" },
    { Scenario::flashBusy, "flash-busy" },
    { Scenario::noisy, "noisy" },
    { Scenario::appearsLater, "appears-later" },
    { Scenario::twoPedals, "two-pedals" },
    { Scenario::workshop, "workshop" },
} };
} // namespace

juce::StringArray getScenarioNames()
{
    juce::StringArray names;
    for (const auto& [scenario, name] : scenarioNames)
        names.add (name);
    return names;
}

juce::String getScenarioName (Scenario scenario)
{
    for (const auto& [candidate, name] : scenarioNames)
        if (candidate == scenario)
            return name;

    // A scenario missing from the table asserts in debug builds and gets an empty name.
    jassertfalse;
    return {};
}

std::optional<Scenario> parseScenario (const juce::String& name)
{
    // Matching is exact and case-sensitive: "Boot" finds no scenario.
    for (const auto& [scenario, candidate] : scenarioNames)
        if (name == candidate)
            return scenario;

    return std::nullopt;
}
} // namespace pedal
