#pragma once

#include "core/Verdict.h"
#include "protocol/RunKind.h"

#include <string_view>

namespace core
{
// Where a run stands, as its user sees it.
enum class RunState
{
    // No search has reported yet.
    searching,
    notFound,
    // The pedal shown is not in boot mode and takes no update.
    normalMode,
    // The pedal shown is in boot mode: the update button is live.
    ready,
    // From the request of an update to its verdict.
    updating,
    // Nothing but a further close is taken.
    closed
};

// One run of the updater, without its I/O: which state it is in, when an
// update begins, when the run closes and with which exit code. The program's
// Controller and the web page follow it alike.
class Run
{
public:
    static constexpr int exitSuccess = 0;
    static constexpr int exitFailure = -1;

    explicit Run (protocol::RunKind kind);

    RunState state() const noexcept { return current; }
    bool isAutomatic() const noexcept { return kind == protocol::RunKind::automatic; }
    bool updateButtonIsLive() const noexcept { return current == RunState::ready; }

    // A search found a pedal under `name`. True when an update begins now:
    // an automatic run updates the first pedal it finds, whatever its mode,
    // so that the transfer tells why it cannot.
    bool pedalFound (std::string_view name);
    // A search found none; `searchIsOver`: none will follow. True when the
    // run is to close: an automatic run whose wait for a pedal is over.
    bool pedalNotFound (bool searchIsOver);
    // True when an update begins: never while one runs.
    bool updateAsked();
    // True when the run is to close: an automatic run ends with its verdict.
    bool verdictGiven (Verdict verdict);

    enum class CloseAnswer
    {
        askTheUserFirst,
        close
    };
    // Closing in the middle of an interactive update leaves the pedal half
    // written, so the user is asked first, unless `userHasAnswered` (or
    // there is no one to ask).
    CloseAnswer closeAsked (bool userHasAnswered);

    // 0 when the run's last update succeeded or, in an interactive run,
    // nothing failed; -1 otherwise. A run closed in the middle of an update
    // updated nothing.
    int exitCode() const noexcept { return result; }

private:
    enum class PedalShown
    {
        none,
        inNormalMode,
        inBootMode
    };

    void enter (RunState next);
    RunState stateOfPedalShown() const;

    protocol::RunKind kind;
    RunState current = RunState::searching;
    // The pedal last found, shown once the update under way has its verdict.
    PedalShown pedalShown = PedalShown::none;
    // An automatic run updates once.
    bool hasUpdated = false;
    int result;
};
} // namespace core
