#include "core/Run.h"

#include "core/BootMode.h"

namespace core
{
Run::Run (protocol::RunKind runKind)
    : kind (runKind),
      // An automatic run has updated nothing until its verdict.
      result (runKind == protocol::RunKind::automatic ? exitFailure : exitSuccess)
{
}

bool Run::pedalFound (std::string_view name)
{
    if (current == RunState::closed)
        return false;

    pedalShown = isBootModeName (name) ? PedalShown::inBootMode : PedalShown::inNormalMode;
    if (isAutomatic() && ! hasUpdated && current != RunState::updating)
        return updateAsked();

    // Found again during an update (after its restart): the state waits for
    // the verdict.
    if (current != RunState::updating)
        enter (stateOfPedalShown());
    return false;
}

bool Run::pedalNotFound (bool searchIsOver)
{
    if (current == RunState::closed)
        return false;

    pedalShown = PedalShown::none;
    if (current != RunState::updating)
        enter (RunState::notFound);

    // An automatic run that waits for a pedal goes on until the search is over.
    return isAutomatic() && ! hasUpdated && current != RunState::updating && searchIsOver;
}

bool Run::updateAsked()
{
    if (current == RunState::updating || current == RunState::closed)
        return false;

    enter (RunState::updating);
    hasUpdated = true;
    return true;
}

// A pedal that came back updated is in normal mode and takes no update.
bool Run::verdictGiven (Verdict verdict)
{
    if (current == RunState::closed)
        return false;

    result = verdict == Verdict::succeeded ? exitSuccess : exitFailure;
    enter (stateOfPedalShown());
    return isAutomatic();
}

Run::CloseAnswer Run::closeAsked (bool userHasAnswered)
{
    if (current == RunState::updating && ! isAutomatic() && ! userHasAnswered)
        return CloseAnswer::askTheUserFirst;

    enter (RunState::closed);
    return CloseAnswer::close;
}

// Every change of state passes here. Closing in the middle of an update
// leaves the pedal not updated, whatever the run.
void Run::enter (RunState next)
{
    if (next == RunState::closed && current == RunState::updating)
        result = exitFailure;

    current = next;
}

RunState Run::stateOfPedalShown() const
{
    switch (pedalShown)
    {
        case PedalShown::none:         return RunState::notFound;
        case PedalShown::inNormalMode: return RunState::normalMode;
        case PedalShown::inBootMode:   return RunState::ready;
    }
    return RunState::notFound;
}
} // namespace core
