#pragma once

#include "core/PedalSearch.h"
#include "core/Verdict.h"
#include "protocol/RunKind.h"
#include "protocol/UpdatePlan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core
{
// The pair that a link holds, as the platform lists it; empty while none.
struct LinkedPedal
{
    std::string name;
    std::string identity;
};

// What the user is told the update is busy with, beside the time left.
enum class UnderWayPart
{
    sending,
    restarting
};

// One thing for the front end to do, in the order given. The last command
// of a batch is the one the transfer waits on: its answer is the next event.
struct TransferCommand
{
    enum class Kind
    {
        // Send `frame` of the image as it is stored.
        sendFrame,
        // The pedal's `milliseconds` after the frame just sent; a front end
        // that hands frames over ahead with their time may keep them for the
        // next frame, but waits them out before anything else. Answer: waited.
        frameGap,
        // Answer: waited.
        wait,
        closeLink,
        // Search with `scope`; the link keeps what it takes. Answer: searched.
        search,
        // Ask for the revision, then look for the reply `looks` times,
        // `milliseconds` apart, the first look at once. Answer: revisionRead.
        readRevision,
        showProgress,
        showUnderWay,
        // The pedals that the last search found, and the one taken.
        showPedalFound,
        // The pedals that the last search found, and that none was taken.
        showPedalNotFound,
        // The pedal is gone for good: shown as not found, with no new list.
        showPedalGone,
        // The transfer's last word when it read a revision: the caller
        // compares it with the image's.
        reportRevision,
        // The transfer's last word when it failed.
        fail
    };

    Kind kind;
    int frame = 0;
    int milliseconds = 0;
    int looks = 0;
    double progress = 0.0;
    UnderWayPart part = UnderWayPart::sending;
    int seconds = 0;
    PedalScope scope;
    std::int32_t revision = 0;
    Verdict verdict = Verdict::failed;
};

using TransferCommands = std::vector<TransferCommand>;

// One update of one pedal, from its first frame to its last word, without
// its I/O: the front end sends, waits, searches and reads as the commands
// say, and tells the transfer what came of it. It holds the update's rules:
// only the pedal shown may be sent to, and only in boot mode; the steps and
// waits of the plan; the reconnect and its count; the read back; the
// progress and the time left; the failures.
class Transfer
{
public:
    static constexpr int replyLooks = 20;
    static constexpr int replyLookIntervalMs = 10;

    // `pedalToUpdate`: the identity of the pedal that was shown when the
    // update was asked for; empty when none was.
    Transfer (protocol::RunKind run, int frameCount, std::string pedalToUpdate);

    // `link`: the pair the link holds now; `answering`: the identities of
    // the pedals that answered the search that found it.
    TransferCommands begin (const LinkedPedal& link, const std::vector<std::string>& answering);
    TransferCommands waited();
    TransferCommands searched (SearchOutcome outcome, const LinkedPedal& link, const std::vector<std::string>& answering);
    TransferCommands revisionRead (std::optional<std::int32_t> revision);

    // True once the last word is given: no event is taken after it.
    bool isOver() const noexcept { return awaiting == Awaiting::nothing; }

private:
    // What the transfer waits for: the answer to the last command it gave.
    enum class Awaiting
    {
        begin,
        pedalToUpdate,
        waitOver,
        pedalAfterRestart,
        revision,
        nothing
    };

    TransferCommands startSending (const LinkedPedal& link, const std::vector<std::string>& answering);
    TransferCommands pauseStep();
    TransferCommands nextDataFrame();
    TransferCommands enterReconnect();
    TransferCommands reconnectAttempt();
    TransferCommands restartSearched (SearchOutcome outcome);
    TransferCommands readBack();
    TransferCommands lastWord (TransferCommand command);
    TransferCommands failWith (Verdict verdict, TransferCommands before = {});

    TransferCommand sendFrame();
    TransferCommand awaitWait (TransferCommand::Kind kind, int milliseconds);
    TransferCommand progress() const;
    void addUnderWay (TransferCommands& commands);

    const protocol::UpdatePlan plan;
    const std::string pedalToUpdate;
    const int frameCount;
    protocol::UpdatePosition position;
    std::vector<std::string> pedalsBeside;
    std::optional<std::pair<UnderWayPart, int>> underWayShown;
    Awaiting awaiting = Awaiting::begin;
};
} // namespace core
