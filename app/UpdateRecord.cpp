/*
 * Builds one pedal's UpdateOutcome from a session's messages. The constructor seeds the port and
 * identity, observe adds a found pedal and the revisions read back, and the status message turns
 * what is known into the outcome.
 */
#include "app/UpdateRecord.h"

#include "controller/Controller.h"
#include "message/Messages.h"
#include "protocol/SvnNumber.h"

namespace
{
constexpr double millisecondsPerSecond = 1000.0;
} // namespace

UpdateRecord::UpdateRecord (double start, juce::String port, juce::String identity)
        : startMs (start)
{
    known.port = std::move (port);
    known.identity = std::move (identity);
}

std::optional<UpdateOutcome> UpdateRecord::observe (const message::BaseMessage& message, double nowMs)
{
    switch (message.getCode())
    {
        case message::MessageCode::deviceFound:
        {
            const auto& found = static_cast<const message::DeviceFound&> (message);
            // Only while no identity is known: a pedal found after the restart does not replace
            // the one already named or found.
            if (known.identity.isEmpty())
            {
                known.port = found.deviceName;
                known.identity = found.identity;
            }
            break;
        }
        case message::MessageCode::svnUpdate:
        {
            const auto& update = static_cast<const message::SVNUpdate&> (message);
            // A revision from any other source leaves both as they were.
            if (update.source == protocol::svnNumberFromPedal)
                known.pedalRevision = update.svnNumber;
            else if (update.source == protocol::svnNumberFromImage)
                known.imageRevision = update.svnNumber;
            break;
        }
        case message::MessageCode::updateStatus:
            // Kept as well as returned, so outcome() gives it later; another status message
            // replaces it.
            finished = outcomeAt (controller::Controller::verdictOf (static_cast<const message::UpdateStatus&> (message).status), nowMs);
            return finished;
        default:
            break;
    }
    return std::nullopt;
}

UpdateOutcome UpdateRecord::closedWithoutVerdict (double nowMs) const
{
    return outcomeAt (core::Verdict::pedalGone, nowMs);
}

UpdateOutcome UpdateRecord::outcomeAt (core::Verdict verdict, double nowMs) const
{
    auto outcome = known;
    outcome.verdict = verdict;
    // For example, a start at 1000 ms and a verdict at 46500 ms give 45.5 seconds.
    outcome.seconds = (nowMs - startMs) / millisecondsPerSecond;
    return outcome;
}
