/*
 * Reads the table of whole transfers from transfers.json in the test cases directory into plain
 * structs, and turns scopes and verdicts into the text lines that traces are compared with.
 * loadTransferTable reads the fields all cases share, then each case, turning names into enums and
 * widening repeated trace lines through expandedTrace.
 */
#pragma once

#include "core/Transfer.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

namespace testing_support
{
// One whole transfer of tests/cases/transfers.json: what the pedal does, and
// the trace that every front end must give for it.
struct TransferCase
{
    std::string name;
    protocol::RunKind run = protocol::RunKind::interactive;
    // The pedal shown when the update was asked for; empty: none was.
    std::string shown;
    std::string pedalName;
    // Whether the link still holds the pedal shown when the transfer starts.
    bool linked = true;
    std::vector<core::SearchOutcome> searches;
    std::optional<std::int32_t> revision;
    std::vector<std::string> trace;
};

// The fields that every case shares, with the cases in file order.
struct TransferTable
{
    int frames = 0;
    std::string pedalIdentity;
    std::vector<std::string> beside;
    std::vector<TransferCase> cases;
};

inline std::vector<std::string> stringsOf (const juce::var& list)
{
    std::vector<std::string> strings;
    // A value that is not an array gives an empty list.
    if (const auto* array = list.getArray())
        for (const auto& item : *array)
            strings.push_back (item.toString().toStdString());
    return strings;
}

inline core::SearchOutcome searchOutcomeNamed (const std::string& name)
{
    if (name == "taken")
        return core::SearchOutcome::taken;
    // Any name but "taken" or "notIdentified" is read as noneAnswered.
    return name == "notIdentified" ? core::SearchOutcome::notIdentified : core::SearchOutcome::noneAnswered;
}

// "wait 500 x40" stands for forty lines "wait 500".
inline std::vector<std::string> expandedTrace (const std::vector<std::string>& lines)
{
    std::vector<std::string> expanded;
    for (const auto& line : lines)
    {
        // A line without " x" counts once and keeps its whole text, since substr (0, npos) takes
        // all of it; for "wait 500 x40" the split is at 8, giving the count 40 and the text "wait
        // 500".
        const auto times = line.rfind (" x");
        const auto count = times == std::string::npos ? 1 : std::stoi (line.substr (times + 2));
        expanded.insert (expanded.end(), static_cast<size_t> (count), line.substr (0, times));
    }
    return expanded;
}

inline TransferTable loadTransferTable()
{
    const auto table = juce::JSON::parse (juce::File (ZORVY_TEST_CASES_DIR).getChildFile ("transfers.json"));
    TransferTable result;
    result.frames = table["frames"];
    result.pedalIdentity = table["pedal"]["identity"].toString().toStdString();
    result.beside = stringsOf (table["pedal"]["beside"]);

    // A cases field that is missing or not an array leaves the table with no cases.
    if (const auto* cases = table["cases"].getArray())
        for (const auto& c : *cases)
        {
            TransferCase one;
            one.name = c["name"].toString().toStdString();
            // Any run but "automatic" is read as interactive.
            one.run = c["run"].toString() == "automatic" ? protocol::RunKind::automatic : protocol::RunKind::interactive;
            one.shown = c["shown"].toString().toStdString();
            one.pedalName = c["pedalName"].toString().toStdString();
            one.linked = c["linked"];
            for (const auto& outcome : stringsOf (c["searches"]))
                one.searches.push_back (searchOutcomeNamed (outcome));
            // A case without a revision leaves it unset rather than zero.
            if (! c["revision"].isVoid())
                one.revision = static_cast<int> (c["revision"]);
            one.trace = expandedTrace (stringsOf (c["trace"]));
            result.cases.push_back (std::move (one));
        }
    return result;
}

inline std::string verdictName (core::Verdict verdict)
{
    return core::verdictName (verdict);
}

inline std::string searchLine (const core::PedalScope& scope)
{
    // Without a restart the line names only the one identity; after a restart it lists the pedals
    // beside, each after a space, so {a, b} gives "search restart beside a b".
    if (! scope.afterRestart)
        return "search only " + scope.onlyIdentity;
    std::string line = "search restart beside";
    for (const auto& identity : scope.pedalsBeside)
        line += " " + identity;
    return line;
}
} // namespace testing_support
