/*
 * Tests the transfer's command protocol, in which the transfer hands out a batch of commands and
 * the caller answers the one that awaits an event by calling waited, searched or revisionRead,
 * each of which returns the next batch. CasePlayer replays each scripted case from the loaded
 * table this way. It turns every command into a trace line and compares that trace with the case's
 * own. The other tests call the transfer directly to check three things: that events out of turn
 * are ignored, how progress and time left are shown, and that an image without frames fails at
 * once.
 */
#include "core/Transfer.h"
#include "support/TransferCases.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

namespace
{
using core::Transfer;
using Kind = core::TransferCommand::Kind;
using testing_support::TransferCase;
using testing_support::TransferTable;

// Plays a case's pedal against the transfer, answering each command as the
// pedal of the case would, and writes down what a front end does.
class CasePlayer
{
public:
    // The transfer is built from the case's run kind, the table's frame count and the name shown.
    // The scripted search outcomes are copied into a queue, so each one is used once and in order.
    CasePlayer (const TransferTable& tableToUse, const TransferCase& caseToPlay)
        : table (tableToUse),
          play (caseToPlay),
          searches (caseToPlay.searches.begin(), caseToPlay.searches.end()),
          transfer (caseToPlay.run, tableToUse.frames, caseToPlay.shown)
    {
    }

    std::vector<std::string> run()
    {
        // A case that is not linked starts with an empty pedal. The loop ends when a batch holds
        // no command awaiting an answer, because carryOut then returns an empty batch.
        auto commands = transfer.begin (play.linked ? pedal() : core::LinkedPedal(), answering());
        while (! commands.empty())
            commands = carryOut (commands);
        return trace;
    }

    bool isOver() const { return transfer.isOver(); }

private:
    core::LinkedPedal pedal() const { return { play.pedalName, table.pedalIdentity }; }

    std::vector<std::string> answering() const
    {
        auto identities = table.beside;
        // The pedal's own identity goes first, ahead of every identity in table.beside.
        identities.insert (identities.begin(), table.pedalIdentity);
        return identities;
    }

    core::TransferCommands carryOut (const core::TransferCommands& commands)
    {
        for (const auto& command : commands)
        {
            switch (command.kind)
            {
                // Commands that need no event only add a trace line. A command that awaits an
                // event is answered at once and returns the transfer's next batch, so any commands
                // after it in the same batch are never traced.
                case Kind::sendFrame:         note ("send " + std::to_string (command.frame)); break;
                // No real time passes for gaps and waits: each is answered as soon as it is
                // traced.
                case Kind::frameGap:          note ("gap " + std::to_string (command.milliseconds)); return transfer.waited();
                case Kind::wait:              note ("wait " + std::to_string (command.milliseconds)); return transfer.waited();
                case Kind::closeLink:         note ("close"); break;
                case Kind::search:            note (testing_support::searchLine (command.scope)); return searched();
                // The case's scripted revision is handed back as the pedal's answer.
                case Kind::readRevision:      note ("read " + std::to_string (command.looks)); return transfer.revisionRead (play.revision);
                case Kind::showPedalFound:    note ("found"); break;
                case Kind::showPedalNotFound: note ("notFound"); break;
                case Kind::showPedalGone:     note ("gone"); break;
                case Kind::reportRevision:    note ("revision " + std::to_string (command.revision)); break;
                case Kind::fail:              note ("fail " + testing_support::verdictName (command.verdict)); break;
                case Kind::showProgress:
                case Kind::showUnderWay:
                    break;
            }
        }
        return {};
    }

    core::TransferCommands searched()
    {
        if (searches.empty())
        {
            // A search the case does not list fails the test and ends the run with an empty batch,
            // instead of reading past the queue.
            ADD_FAILURE() << "a search that the case does not script";
            return {};
        }
        const auto outcome = searches.front();
        searches.pop_front();
        const auto taken = outcome == core::SearchOutcome::taken;
        // Only a taken outcome carries the pedal and its answering identities; any other outcome
        // passes an empty pedal and an empty list.
        return transfer.searched (outcome, taken ? pedal() : core::LinkedPedal(), taken ? answering() : std::vector<std::string>());
    }

    void note (std::string line) { trace.push_back (std::move (line)); }

    const TransferTable& table;
    const TransferCase& play;
    std::deque<core::SearchOutcome> searches;
    Transfer transfer;
    std::vector<std::string> trace;
};
} // namespace

TEST (Transfer, GivesEveryCaseOfTheTableItsTrace)
{
    const auto table = testing_support::loadTransferTable();
    ASSERT_FALSE (table.cases.empty());

    for (const auto& c : table.cases)
    {
        CasePlayer player (table, c);
        // Each case gets a fresh player, so no transfer state carries over between cases; the
        // case's name labels any mismatch.
        EXPECT_EQ (player.run(), c.trace) << c.name;
        EXPECT_TRUE (player.isOver()) << c.name << ": ends with its last word";
    }
}

// An event that does not answer the last command is not the pedal's: a
// front end that calls at the wrong time must not move the transfer on.
TEST (Transfer, TakesOnlyTheEventThatAnswersItsLastCommand)
{
    Transfer transfer (protocol::RunKind::automatic, 3, "a");
    // Calling waited before begin, a second begin, and answers to a search or revision never asked
    // for must each return an empty batch. None of them may move the transfer past its frame gap.
    EXPECT_TRUE (transfer.waited().empty()) << "nothing begun";

    const auto first = transfer.begin ({ "Zorvy boot", "a" }, { "a" });
    ASSERT_FALSE (first.empty());
    EXPECT_EQ (first.back().kind, Kind::frameGap);
    EXPECT_TRUE (transfer.begin ({ "Zorvy boot", "a" }, { "a" }).empty()) << "begun once";
    EXPECT_TRUE (transfer.searched (core::SearchOutcome::taken, { "Zorvy boot", "a" }, { "a" }).empty()) << "no search was asked for";
    EXPECT_TRUE (transfer.revisionRead (1162).empty()) << "no revision was asked for";
    // The frame gap is still the awaited command, so waited now moves the transfer on.
    EXPECT_FALSE (transfer.waited().empty());
}

// The bar and the time left as the user sees them: the progress reaches 0.6
// with the last frame, and the time left is told once per whole second.
TEST (Transfer, ShowsTheProgressAndTimeLeftOfThePlan)
{
    Transfer transfer (protocol::RunKind::automatic, 3, "a");
    std::vector<double> progress;
    std::vector<int> seconds;
    auto commands = transfer.begin ({ "Zorvy boot", "a" }, { "a" });
    // With three frames each step ends on a frame gap; the loop stops at the first batch that ends
    // otherwise.
    while (! commands.empty() && commands.back().kind == Kind::frameGap)
    {
        for (const auto& command : commands)
        {
            if (command.kind == Kind::showProgress)
                progress.push_back (command.progress);
            if (command.kind == Kind::showUnderWay)
                seconds.push_back (command.seconds);
        }
        commands = transfer.waited();
    }

    // The two values seen are one frame's share of 0.5/3 apart, ending at 0.6 with the last frame.
    EXPECT_THAT (progress, testing::Pointwise (testing::DoubleNear (1e-12), std::vector<double> { 0.6 - 0.5 / 3, 0.6 }));
    // Both 2.88 s and 2.84 s come to 3 whole seconds, so the time left is told only once.
    EXPECT_EQ (seconds, (std::vector<int> { 3 })) << "2 x 40 ms and the restart: 2.88 s, then 2.84 s";
    // The batch that ends the loop holds two commands, the first telling that the pedal is
    // restarting.
    ASSERT_EQ (commands.size(), 2u);
    EXPECT_EQ (commands[0].kind, Kind::showUnderWay);
    EXPECT_EQ (commands[0].part, core::UnderWayPart::restarting);
}

// A collection that brought no frame (an image that is not there) ends the
// transfer before any command touches the link.
TEST (Transfer, SendsNothingOfAnImageWithoutFrames)
{
    // With zero frames, begin returns only a failed verdict and the transfer is over without any
    // command touching the link.
    Transfer transfer (protocol::RunKind::interactive, 0, "a");
    const auto commands = transfer.begin ({ "Zorvy boot", "a" }, { "a" });
    ASSERT_EQ (commands.size(), 1u);
    EXPECT_EQ (commands[0].kind, Kind::fail);
    EXPECT_EQ (commands[0].verdict, core::Verdict::failed);
    EXPECT_TRUE (transfer.isOver());
}
