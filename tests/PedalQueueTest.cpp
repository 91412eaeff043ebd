/*
 * Tests core::PedalQueue, which answers each search result and each verdict with the next step:
 * search again, update a pedal, or end with an exit code. The table test reads its cases from
 * queues.json in ZORVY_TEST_CASES_DIR. It replays each case's text events on a fresh queue and
 * compares each step's rendering. At the end it compares the identities the queue left alone.
 */
#include "core/PedalQueue.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{
// An unknown name fails the test and falls back to failed, so the rest of the case still runs.
core::Verdict verdictNamed (const juce::String& name)
{
    const auto verdict = core::verdictNamed (name.toStdString());
    if (! verdict.has_value())
        ADD_FAILURE() << "no verdict " << name;
    return verdict.value_or (core::Verdict::failed);
}

// "NAME/IDENTITY/MODE,..."; names hold spaces but no slash or comma.
std::vector<core::FoundPedal> pedalsOf (const juce::String& list)
{
    std::vector<core::FoundPedal> pedals;
    for (const auto& entry : juce::StringArray::fromTokens (list, ",", {}))
    {
        const auto parts = juce::StringArray::fromTokens (entry, "/", {});
        // The third part counts as boot mode only when it is exactly "boot". A non-empty entry
        // that does not split into three parts fails the test.
        if (parts.size() == 3)
            pedals.push_back ({ parts[0].toStdString(), parts[1].toStdString(), parts[2] == "boot" });
        else if (entry.isNotEmpty())
            ADD_FAILURE() << "no pedal " << entry;
    }
    return pedals;
}

juce::String answerOf (const core::QueueStep& step)
{
    switch (step.kind)
    {
        case core::QueueStep::Kind::searchAgain: return "searchAgain";
        case core::QueueStep::Kind::update:      return "update " + juce::String (step.pedal.identity);
        case core::QueueStep::Kind::end:         return "end " + juce::String (step.exitCode);
    }
    // Reached only for a kind outside the three handled above.
    return {};
}

juce::String answerTo (core::PedalQueue& queue, const juce::String& event)
{
    // Events read "searched LIST", with an optional " over" suffix, or "verdict NAME". For
    // example, "searched P/x/boot over" drops the five characters " over", searches with the list
    // "P/x/boot" and passes over as true.
    const auto word = event.upToFirstOccurrenceOf (" ", false, false);
    const auto rest = event.fromFirstOccurrenceOf (" ", false, false);
    if (word == "searched")
    {
        const auto over = rest.endsWith (" over");
        return answerOf (queue.searched (pedalsOf (over ? rest.dropLastCharacters (5) : rest), over));
    }
    if (word == "verdict")
        return answerOf (queue.verdictGiven (verdictNamed (rest)));
    ADD_FAILURE() << "no event " << event;
    return {};
}
} // namespace

TEST (PedalQueue, AnswersEachStepOfTheTable)
{
    // The test fails if the table holds no cases, so a case file that reads as empty cannot pass
    // silently.
    const auto table = juce::JSON::parse (juce::File (ZORVY_TEST_CASES_DIR).getChildFile ("queues.json"))["cases"];
    ASSERT_GT (table.size(), 0);

    for (const auto& c : *table.getArray())
    {
        const auto what = c["what"].toString();
        core::PedalQueue queue;
        for (const auto& step : *c["steps"].getArray())
            EXPECT_EQ (answerTo (queue, step[0].toString()), step[1].toString()) << what << ": " << step[0].toString();

        juce::StringArray leftAlone;
        for (const auto& pedal : queue.leftAlone())
            leftAlone.add (pedal.identity);
        juce::StringArray expected;
        for (const auto& identity : *c["leftAlone"].getArray())
            expected.add (identity.toString());
        EXPECT_EQ (leftAlone, expected) << what;
    }
}

// The pedal handed out is the one queued under that identity, whatever its
// name: two pedals may share one.
TEST (PedalQueue, HandsOutEachPedalOnceByIdentity)
{
    core::PedalQueue queue;
    const auto first = queue.searched ({ { "Zorvy boot", "x", true }, { "Zorvy boot", "y", true } }, false);
    ASSERT_EQ (first.kind, core::QueueStep::Kind::update);
    EXPECT_EQ (first.pedal.identity, "x");
    const auto second = queue.verdictGiven (core::Verdict::succeeded);
    ASSERT_EQ (second.kind, core::QueueStep::Kind::update);
    EXPECT_EQ (second.pedal.identity, "y");
    EXPECT_EQ (queue.verdictGiven (core::Verdict::succeeded).kind, core::QueueStep::Kind::end);
    EXPECT_EQ (queue.verdictGiven (core::Verdict::failed).exitCode, 0) << "a verdict after the end changes nothing";
    // Only the two verdicts given before the end are recorded.
    EXPECT_EQ (queue.verdicts().size(), 2u);
}
