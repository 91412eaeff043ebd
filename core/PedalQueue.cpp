/*
 * Moves a run through three states: waiting until a search shows a pedal in boot mode, updating
 * the queued pedals one verdict at a time, and over. A call made outside its own state changes
 * nothing and repeats the current step.
 */
#include "core/PedalQueue.h"

#include "core/Run.h"

#include <algorithm>

namespace core
{
QueueStep PedalQueue::searched (const std::vector<FoundPedal>& found, bool waitIsOver)
{
    if (current != State::waitingForPedals)
        return nextStep();

    const auto inBootMode = [] (const FoundPedal& pedal) { return pedal.bootMode; };
    if (std::none_of (found.begin(), found.end(), inBootMode))
    {
        if (! waitIsOver)
            return { QueueStep::Kind::searchAgain, {}, 0 };
        current = State::over;
        return nextStep();
    }

    // Boot-mode pedals go to the queue and the rest to others, each in the search's order; no
    // later search adds to either.
    std::copy_if (found.begin(), found.end(), std::back_inserter (queue), inBootMode);
    std::remove_copy_if (found.begin(), found.end(), std::back_inserter (others), inBootMode);
    current = State::updating;
    return nextStep();
}

QueueStep PedalQueue::verdictGiven (Verdict verdict)
{
    if (current != State::updating)
        return nextStep();

    given.push_back (verdict);
    if (given.size() == queue.size())
        current = State::over;
    return nextStep();
}

// No pedal updated is no success.
int PedalQueue::exitCode() const noexcept
{
    const auto succeeded = [] (Verdict verdict) { return verdict == Verdict::succeeded; };
    const auto allDone = ! given.empty() && given.size() == queue.size();
    return allDone && std::all_of (given.begin(), given.end(), succeeded) ? Run::exitSuccess : Run::exitFailure;
}

QueueStep PedalQueue::nextStep()
{
    switch (current)
    {
        case State::waitingForPedals: return { QueueStep::Kind::searchAgain, {}, 0 };
        // given.size() is the index of the next pedal: with three queued and one verdict given,
        // queue[1] is updated.
        case State::updating:         return { QueueStep::Kind::update, queue[given.size()], 0 };
        case State::over:             break;
    }
    return { QueueStep::Kind::end, {}, exitCode() };
}
} // namespace core
