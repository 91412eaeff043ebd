/*
 * Drives core::Run through the step tables in runs.json, where each case names a run kind, a list
 * of steps and an exit code. Each step gives an event string, the answer Run must return and the
 * name of the state it must reach. After every step, the update button must be live exactly when
 * the state is ready.
 */
#include "core/Run.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{
core::Verdict verdictNamed (const juce::String& name)
{
    const auto verdict = core::verdictNamed (name.toStdString());
    // An unknown name records a failure but still returns failed, so the case runs on.
    if (! verdict.has_value())
        ADD_FAILURE() << "no verdict " << name;
    return verdict.value_or (core::Verdict::failed);
}

juce::String stateName (core::RunState state)
{
    switch (state)
    {
        case core::RunState::searching:  return "searching";
        case core::RunState::notFound:   return "notFound";
        case core::RunState::normalMode: return "normalMode";
        case core::RunState::ready:      return "ready";
        case core::RunState::updating:   return "updating";
        case core::RunState::closed:     return "closed";
    }
    return {};
}

// Gives the event of a step to the run; its answer as the table writes it.
juce::var answerTo (core::Run& run, const juce::String& event)
{
    // The first word picks the call and the rest is its argument: "notFound over" calls
    // pedalNotFound (true) and "close answered" calls closeAsked (true).
    const auto word = event.upToFirstOccurrenceOf (" ", false, false);
    const auto rest = event.fromFirstOccurrenceOf (" ", false, false);
    if (word == "found")
        return run.pedalFound (rest.toStdString());
    if (word == "notFound")
        return run.pedalNotFound (rest == "over");
    if (word == "update")
        return run.updateAsked();
    if (word == "verdict")
        return run.verdictGiven (verdictNamed (rest));
    if (word == "close")
        return run.closeAsked (rest == "answered") == core::Run::CloseAnswer::close ? "close" : "ask";
    ADD_FAILURE() << "no event " << event;
    return {};
}
} // namespace

TEST (Run, AnswersEachStepOfTheTableAndEndsWithItsExitCode)
{
    const auto table = juce::JSON::parse (juce::File (ZORVY_TEST_CASES_DIR).getChildFile ("runs.json"))["cases"];
    // Stops at once if the file yields no cases, which would otherwise pass with nothing checked.
    ASSERT_GT (table.size(), 0);

    for (const auto& c : *table.getArray())
    {
        const auto what = c["what"].toString();
        core::Run run (c["run"].toString() == "automatic" ? protocol::RunKind::automatic : protocol::RunKind::interactive);
        EXPECT_EQ (run.state(), core::RunState::searching) << what;

        for (const auto& step : *c["steps"].getArray())
        {
            const auto event = step[0].toString();
            EXPECT_EQ (answerTo (run, event), step[1]) << what << ": " << event;
            EXPECT_EQ (stateName (run.state()), step[2].toString()) << what << ": after " << event;
            EXPECT_EQ (run.updateButtonIsLive(), run.state() == core::RunState::ready) << what;
        }
        EXPECT_EQ (run.exitCode(), static_cast<int> (c["exit"])) << what;
    }
}
