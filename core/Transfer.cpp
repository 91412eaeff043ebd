#include "core/Transfer.h"

#include "core/BootMode.h"

#include <algorithm>

namespace core
{
namespace
{
using Kind = TransferCommand::Kind;
using protocol::UpdatePlan;
using protocol::UpdateStep;

constexpr int millisecondsPerSecond = 1000;

TransferCommand command (Kind kind)
{
    TransferCommand result;
    result.kind = kind;
    return result;
}

void append (TransferCommands& to, const TransferCommands& more)
{
    to.insert (to.end(), more.begin(), more.end());
}
} // namespace

Transfer::Transfer (protocol::RunKind run, int frames, std::string pedalToUpdateIdentity)
    : plan (run, frames),
      pedalToUpdate (std::move (pedalToUpdateIdentity)),
      frameCount (frames)
{
    position.framesLeft = frames;
}

// The update goes only to the pedal that was shown when it was asked for: a
// search cut short by the request may have closed the link, and a search now
// may find another pedal first.
TransferCommands Transfer::begin (const LinkedPedal& link, const std::vector<std::string>& answering)
{
    if (awaiting != Awaiting::begin)
        return {};
    // An image without frames has nothing to send, not even its opening.
    if (frameCount < 1)
        return failWith (Verdict::failed);
    if (pedalToUpdate.empty())
        return failWith (Verdict::pedalGone);
    if (link.identity == pedalToUpdate)
        return startSending (link, answering);

    auto search = command (Kind::search);
    search.scope.onlyIdentity = pedalToUpdate;
    awaiting = Awaiting::pedalToUpdate;
    return { search };
}

TransferCommands Transfer::searched (SearchOutcome outcome, const LinkedPedal& link, const std::vector<std::string>& answering)
{
    if (awaiting == Awaiting::pedalAfterRestart)
        return restartSearched (outcome);
    if (awaiting != Awaiting::pedalToUpdate)
        return {};

    if (outcome != SearchOutcome::taken)
        return failWith (Verdict::pedalGone, { command (Kind::showPedalNotFound) });

    TransferCommands commands { command (Kind::showPedalFound) };
    append (commands, startSending (link, answering));
    return commands;
}

// The pedal may have come back in normal mode since the update was asked
// for: it gets no frame. The pedals beside it are noted by identity: after
// its restart their revision must never be taken for its.
TransferCommands Transfer::startSending (const LinkedPedal& link, const std::vector<std::string>& answering)
{
    if (! isBootModeName (link.name))
        return failWith (Verdict::notInBootMode);

    pedalsBeside.clear();
    std::copy_if (answering.begin(), answering.end(), std::back_inserter (pedalsBeside),
                  [&] (const std::string& identity) { return identity != link.identity; });

    TransferCommands commands { sendFrame() };
    if (plan.pausesAfterOpeningFrame())
    {
        position.step = UpdateStep::pause;
        append (commands, pauseStep());
    }
    else
    {
        position.step = UpdateStep::dataFrames;
        append (commands, nextDataFrame());
    }
    return commands;
}

TransferCommands Transfer::waited()
{
    if (awaiting != Awaiting::waitOver)
        return {};

    switch (position.step)
    {
        case UpdateStep::pause:
            if (position.pauseStepsDone < UpdatePlan::pauseSteps)
                return pauseStep();
            position.step = UpdateStep::dataFrames;
            return nextDataFrame();
        case UpdateStep::dataFrames: return nextDataFrame();
        case UpdateStep::reconnect:  return reconnectAttempt();
        case UpdateStep::openingFrame:
        case UpdateStep::readBack:
            break;
    }
    return {};
}

TransferCommands Transfer::pauseStep()
{
    TransferCommands commands;
    addUnderWay (commands);
    ++position.pauseStepsDone;
    commands.push_back (progress());
    commands.push_back (awaitWait (Kind::wait, UpdatePlan::pauseStepMs));
    return commands;
}

// The gap after the last frame is the pedal's as much as any other.
TransferCommands Transfer::nextDataFrame()
{
    if (position.framesLeft == 0)
        return enterReconnect();

    TransferCommands commands { sendFrame() };
    addUnderWay (commands);
    commands.push_back (progress());
    commands.push_back (awaitWait (Kind::frameGap, plan.frameGapMs()));
    return commands;
}

TransferCommands Transfer::enterReconnect()
{
    position.step = UpdateStep::reconnect;
    TransferCommands commands;
    addUnderWay (commands);
    commands.push_back (awaitWait (Kind::wait, UpdatePlan::restartWaitMs));
    return commands;
}

// The pedal comes back from its restart under a name of its own choosing,
// and names are given by position: only a pedal that did not answer beside
// it may be it, and only if it is the one such pedal.
TransferCommands Transfer::reconnectAttempt()
{
    auto search = command (Kind::search);
    search.scope.afterRestart = true;
    search.scope.pedalsBeside = pedalsBeside;
    awaiting = Awaiting::pedalAfterRestart;
    return { command (Kind::closeLink), search };
}

TransferCommands Transfer::restartSearched (SearchOutcome outcome)
{
    if (outcome == SearchOutcome::notIdentified)
        return failWith (Verdict::pedalNotIdentified, { command (Kind::showPedalNotFound) });
    if (outcome == SearchOutcome::taken)
    {
        TransferCommands commands { command (Kind::showPedalFound) };
        append (commands, readBack());
        return commands;
    }

    // Gone for good: the device line must not go on showing the pedal as it
    // was, and the last attempt's progress would fill the bar of an update
    // that failed.
    ++position.failedReconnects;
    if (position.failedReconnects == UpdatePlan::reconnectAttempts)
        return failWith (Verdict::failed, { command (Kind::showPedalGone) });

    TransferCommands commands { progress() };
    addUnderWay (commands);
    commands.push_back (awaitWait (Kind::wait, UpdatePlan::restartWaitMs));
    return commands;
}

TransferCommands Transfer::readBack()
{
    position.step = UpdateStep::readBack;
    auto read = command (Kind::readRevision);
    read.looks = replyLooks;
    read.milliseconds = replyLookIntervalMs;
    awaiting = Awaiting::revision;
    return { read };
}

TransferCommands Transfer::revisionRead (std::optional<std::int32_t> revision)
{
    if (awaiting != Awaiting::revision)
        return {};
    if (! revision.has_value())
        return failWith (Verdict::failed);

    auto report = command (Kind::reportRevision);
    report.revision = *revision;
    return lastWord (report);
}

TransferCommands Transfer::lastWord (TransferCommand last)
{
    awaiting = Awaiting::nothing;
    return { std::move (last) };
}

TransferCommands Transfer::failWith (Verdict verdict, TransferCommands before)
{
    auto fail = command (Kind::fail);
    fail.verdict = verdict;
    append (before, lastWord (fail));
    return before;
}

TransferCommand Transfer::sendFrame()
{
    auto send = command (Kind::sendFrame);
    send.frame = frameCount - position.framesLeft;
    --position.framesLeft;
    return send;
}

TransferCommand Transfer::awaitWait (Kind kind, int milliseconds)
{
    auto wait = command (kind);
    wait.milliseconds = milliseconds;
    awaiting = Awaiting::waitOver;
    return wait;
}

TransferCommand Transfer::progress() const
{
    auto show = command (Kind::showProgress);
    show.progress = plan.progressAt (position);
    return show;
}

// Told only when the part or the whole seconds change: about once a second.
void Transfer::addUnderWay (TransferCommands& commands)
{
    const auto part = position.step == UpdateStep::reconnect ? UnderWayPart::restarting : UnderWayPart::sending;
    const auto seconds = (plan.millisecondsLeftAt (position) + millisecondsPerSecond - 1) / millisecondsPerSecond;
    if (underWayShown == std::make_pair (part, seconds))
        return;

    underWayShown = std::make_pair (part, seconds);
    auto show = command (Kind::showUnderWay);
    show.part = part;
    show.seconds = seconds;
    commands.push_back (show);
}
} // namespace core
