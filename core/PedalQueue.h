#pragma once

#include "core/Verdict.h"

#include <string>
#include <vector>

namespace core
{
// A pedal that a search found, as the platform lists its ports.
struct FoundPedal
{
    std::string name;
    std::string identity;
    bool bootMode = false;
};

// What the program does next in a run over every pedal in boot mode.
struct QueueStep
{
    enum class Kind
    {
        // No pedal in boot mode yet, and the wait goes on.
        searchAgain,
        // Update `pedal`, known by its identity alone.
        update,
        // The run is over, with `exitCode`.
        end
    };

    Kind kind = Kind::end;
    FoundPedal pedal;
    int exitCode = 0;
};

// A run that updates every pedal in boot mode, one after another, without
// its I/O. The pedals are taken once, from the first search that finds one
// in boot mode, by identity: a pedal that restarts answers under an identity
// of its own choosing, so a pedal found later could be one already done or
// the one just restarted, and none is ever added. Pedals in normal mode are
// left alone. The exit code is 0 only when every update succeeded.
class PedalQueue
{
public:
    enum class State
    {
        waitingForPedals,
        updating,
        over
    };

    // A search found `found`; `waitIsOver`: no further search may follow.
    QueueStep searched (const std::vector<FoundPedal>& found, bool waitIsOver);
    // The pedal being updated has its verdict.
    QueueStep verdictGiven (Verdict verdict);

    State state() const noexcept { return current; }
    // The pedals in boot mode, in the order of their updates.
    const std::vector<FoundPedal>& queued() const noexcept { return queue; }
    // The pedals in normal mode that the search found beside them.
    const std::vector<FoundPedal>& leftAlone() const noexcept { return others; }
    // One for each pedal updated so far, in the queue's order.
    const std::vector<Verdict>& verdicts() const noexcept { return given; }
    int exitCode() const noexcept;

private:
    QueueStep nextStep();

    State current = State::waitingForPedals;
    std::vector<FoundPedal> queue;
    std::vector<FoundPedal> others;
    std::vector<Verdict> given;
};
} // namespace core
