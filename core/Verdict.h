#pragma once

#include <cstdint>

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

// An update whose transfer read a revision back succeeded when it is the
// image's.
constexpr Verdict verdictOfRevisions (std::int32_t pedalRevision, std::int32_t imageRevision)
{
    return pedalRevision == imageRevision ? Verdict::succeeded : Verdict::failed;
}
} // namespace core
