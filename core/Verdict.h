#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core
{
// How an update ended. The numbers travel in messages and across to the web
// page: they never change.
enum class Verdict
{
    succeeded = 0,
    failed = 1,
    // The pedal found at the start of sending was not in its boot mode: it
    // was sent nothing.
    notInBootMode = 2,
    // The pedal shown when the update was asked for did not answer: nothing
    // was sent.
    pedalGone = 3,
    // After the restart more than one pedal that had not answered beside the
    // updated one answered: none of them can be taken for it.
    pedalNotIdentified = 4
};

// The verdicts' names, in the order of their numbers, as the tables of cases
// and the program's JSON events write them.
inline constexpr std::array<const char*, 5> verdictNames { "succeeded", "failed", "notInBootMode", "pedalGone", "pedalNotIdentified" };

constexpr const char* verdictName (Verdict verdict)
{
    return verdictNames.at (static_cast<std::size_t> (verdict));
}

// None for a name that is no verdict's.
constexpr std::optional<Verdict> verdictNamed (std::string_view name)
{
    for (std::size_t verdict = 0; verdict < verdictNames.size(); ++verdict)
        if (name == verdictNames[verdict])
            return static_cast<Verdict> (verdict);
    return std::nullopt;
}

// An update whose transfer read a revision back succeeded when it is the
// image's.
constexpr Verdict verdictOfRevisions (std::int32_t pedalRevision, std::int32_t imageRevision)
{
    return pedalRevision == imageRevision ? Verdict::succeeded : Verdict::failed;
}
} // namespace core
