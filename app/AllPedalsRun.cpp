#include "app/AllPedalsRun.h"

#include "core/BootMode.h"
#include "core/Texts.h"
#include "view/ConsoleView.h"

#include <iostream>

AllPedalsRun::AllPedalsRun (std::shared_ptr<midi::MidiIf> linkToUse,
                            timing::Clock& clockToUse,
                            int pedalWaitMs,
                            JsonEvents* jsonToUse,
                            std::function<void (const juce::String&)> sayToUse)
        : link (std::move (linkToUse)),
          clock (clockToUse),
          pedalDeadlineMs (clockToUse.now() + pedalWaitMs),
          json (jsonToUse),
          say (std::move (sayToUse))
{
}

AllPedalsRun::~AllPedalsRun()
{
    stop();
}

void AllPedalsRun::start (std::function<void()> whenOver)
{
    over = std::move (whenOver);
    search();
}

void AllPedalsRun::stop()
{
    stopTimer();
    cancelPendingUpdate();
    if (session != nullptr)
        session->stop();
}

void AllPedalsRun::timerCallback()
{
    stopTimer();
    search();
}

// One search, on the message thread: no session uses the link meanwhile.
void AllPedalsRun::search()
{
    const auto waitIsOver = clock.now() >= pedalDeadlineMs;
    engine::UpdateSession searching (link, clock, {});
    std::vector<core::FoundPedal> found;
    for (const auto& pedal : searching.findPedals())
        found.push_back ({ pedal.name, pedal.identity, core::isBootModeName (pedal.name) });

    const auto step = queue.searched (found, waitIsOver);
    if (step.kind != core::QueueStep::Kind::searchAgain)
        tellPedals (found, searching.describeMissingSystem());
    take (step);
}

// Only the search that settles the queue is told: the pedals it found, and
// those it leaves alone.
void AllPedalsRun::tellPedals (const std::vector<core::FoundPedal>& found, const juce::String& missingSystem)
{
    if (json != nullptr)
        for (const auto& pedal : found)
            json->pedal (juce::String (pedal.name), juce::String (pedal.identity));

    say (missingSystem);
    for (const auto& pedal : queue.leftAlone())
        say (juce::String (pedal.name) + ": in normal mode, left alone");
    if (queue.queued().empty())
        say ("no pedal in boot mode found");
}

void AllPedalsRun::take (const core::QueueStep& step)
{
    switch (step.kind)
    {
        case core::QueueStep::Kind::searchAgain:
            startTimer (searchIntervalMs);
            break;
        case core::QueueStep::Kind::update:
            update (step.pedal);
            break;
        case core::QueueStep::Kind::end:
            if (over)
                over();
            break;
    }
}

// The session takes only the pedal of that identity: the others, the ones
// done among them, answer beside it and are never taken for it after its
// restart.
void AllPedalsRun::update (const core::FoundPedal& pedal)
{
    session.reset();
    record.emplace (clock.now(), juce::String (pedal.name), juce::String (pedal.identity));
    session = std::make_unique<engine::UpdateSession> (link, clock,
                                                       engine::SessionOptions()
                                                           .withRun (protocol::RunKind::automatic)
                                                           .withOnlyIdentity (pedal.identity));
    session->observe ([this] (const message::BaseMessage& message) { observe (message); });
    // The session closes from inside its own message handling: it goes after.
    session->whenClosed ([this] { triggerAsyncUpdate(); });
    session->start<view::ConsoleView> (std::cerr);
}

void AllPedalsRun::observe (const message::BaseMessage& message)
{
    if (json != nullptr)
        json->observe (message);
    record->observe (message, clock.now());
}

// The session has closed, after its verdict or, when its pedal no longer
// answered, without one. The verdict line follows the session's own lines,
// and the next pedal's session starts only now.
void AllPedalsRun::handleAsyncUpdate()
{
    session->stop();
    const auto outcome = record->outcome().value_or (record->closedWithoutVerdict (clock.now()));
    report (outcome);
    take (queue.verdictGiven (outcome.verdict));
}

void AllPedalsRun::report (const UpdateOutcome& outcome)
{
    say (outcome.port + ": " + juce::String (core::Texts::verdict (outcome.verdict)) + " (" + juce::String (outcome.seconds, 1) + " s)");
    if (json != nullptr)
        json->verdict (outcome);
}
