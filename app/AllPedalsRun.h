#pragma once

#include "app/JsonEvents.h"
#include "app/UpdateRecord.h"
#include "core/PedalQueue.h"
#include "engine/UpdateSession.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <optional>

// An automatic run over every pedal in boot mode (--autoupdate --all): the
// core's queue says which pedal is next and when the run is over; this
// carries it out. Each pedal gets an automatic session of its own, limited
// to its identity, with its lines on standard error and a verdict line;
// all sessions share one link, so that the pedals stay what they are.
class AllPedalsRun : private juce::Timer,
                     private juce::AsyncUpdater
{
public:
    // `json` may be null; `say` writes a line of the program's own.
    AllPedalsRun (std::shared_ptr<midi::MidiIf> link,
                  timing::Clock& clock,
                  int pedalWaitMs,
                  JsonEvents* json,
                  std::function<void (const juce::String&)> say);
    ~AllPedalsRun() override;

    // Searches, then updates; `whenOver` is called on the message thread
    // when the last verdict is in or no pedal came.
    void start (std::function<void()> whenOver);
    // Ends the session under way, if any.
    void stop();

    // 0 only when every pedal taken was updated.
    int exitCode() const noexcept { return queue.exitCode(); }

    // How often a run with a wait looks again for a pedal in boot mode.
    static constexpr int searchIntervalMs = 1000;

private:
    void timerCallback() override;
    void handleAsyncUpdate() override;

    void search();
    void take (const core::QueueStep& step);
    void update (const core::FoundPedal& pedal);
    void observe (const message::BaseMessage& message);
    void report (const UpdateOutcome& outcome);
    void tellPedals (const std::vector<core::FoundPedal>& found, const juce::String& missingSystem);

    std::shared_ptr<midi::MidiIf> link;
    timing::Clock& clock;
    const double pedalDeadlineMs;
    JsonEvents* const json;
    const std::function<void (const juce::String&)> say;
    std::function<void()> over;

    core::PedalQueue queue;
    std::unique_ptr<engine::UpdateSession> session;
    std::optional<UpdateRecord> record;
};
