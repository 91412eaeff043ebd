#include "support/UpdateRun.h"

#include <gtest/gtest.h>

#include <iostream>

using message::MessageCode;
using pedal::Scenario;
using protocol::RunKind;
using testing_support::failureText;
using testing_support::notInBootModeFailureText;
using testing_support::pedalGoneFailureText;
using testing_support::SimulatedClock;
using testing_support::successText;
using testing_support::UpdateRun;

namespace
{
juce::var casesIn (const char* tableFile)
{
    return juce::JSON::parse (juce::File (ZORVY_TEST_CASES_DIR).getChildFile (tableFile))["cases"];
}

juce::String verdictOf (const juce::var& ending)
{
    return ending["verdict"].isVoid() ? juce::String() : ending["verdict"].toString();
}

int percentShownBy (const UpdateRun& run)
{
    return juce::roundToInt (juce::jmax (0.0, run.lastProgressShown()) * 100.0);
}

// The run to its end: its verdict, or with none, until nothing moves any more.
void runToItsEnd (UpdateRun& run, RunKind kind, const juce::String& verdict, const juce::String& what)
{
    if (verdict.isNotEmpty())
        ASSERT_TRUE (run.waitForVerdicts (1)) << what;
    else if (kind == RunKind::automatic)
        ASSERT_TRUE (run.waitForRunToEnd()) << what << ": an automatic run without a pedal ends by itself";
    else
        ASSERT_TRUE (testing_support::drainMessages()) << what;
}
} // namespace

// Each scenario from the table of whole updates that the web page reads too,
// interactive and automatic.
TEST (WholeUpdate, EachScenarioEndsAsTheTableOfBothFrontEndsSays)
{
    const auto cases = casesIn ("scenarios.json");
    ASSERT_GT (cases.size(), 0);

    for (const auto& c : *cases.getArray())
    {
        const auto scenario = pedal::parseScenario (c["scenario"].toString());
        ASSERT_TRUE (scenario.has_value()) << c["scenario"].toString();

        for (const auto kind : { RunKind::interactive, RunKind::automatic })
        {
            const auto* kindName = kind == RunKind::automatic ? "automatic" : "interactive";
            const auto& ending = c[kindName];
            const auto what = c["scenario"].toString() + ", " + kindName;
            const auto verdict = verdictOf (ending);

            SimulatedClock clock;
            UpdateRun run (*scenario, kind, clock);
            ASSERT_TRUE (run.waitForStartUpSearch()) << what;
            if (kind == RunKind::interactive && run.foundName().containsIgnoreCase ("boot"))
                run.pressUpdate();

            runToItsEnd (run, kind, verdict, what);
            EXPECT_EQ (run.verdicts(), verdict.isEmpty() ? juce::StringArray() : juce::StringArray (verdict)) << what;
            if (kind == RunKind::automatic)
            {
                EXPECT_EQ (run.session.getResult(), static_cast<int> (ending["exitCode"])) << what;
                continue;
            }

            EXPECT_EQ (run.deviceShown(), ending["device"].toString()) << what;
            EXPECT_EQ (percentShownBy (run), static_cast<int> (ending["progress"])) << what;
            EXPECT_EQ (run.session.getResult(), verdict.startsWith (failureText) ? -1 : 0) << what;
            if (verdict == successText)
            {
                EXPECT_EQ (run.updateFramesReceived(), run.imageFrames()) << what << ": every frame once, whole and in order";
            }
        }
    }
}

TEST (WholeUpdateDetails, NotInBootModeKeepsTheButtonDisabled)
{
    SimulatedClock clock;
    UpdateRun run (Scenario::normal, RunKind::interactive, clock);
    ASSERT_TRUE (run.waitForStartUpSearch());
    ASSERT_TRUE (testing_support::drainMessages());

    const auto codes = run.view.codes();
    EXPECT_EQ (codes.back(), MessageCode::updateButtonDisable);
    EXPECT_EQ (run.received (MessageCode::updateButtonEnable), 0);
}

// slow-restart has its own test below, which also counts the failed attempts.
// In simulated time each attempt takes exactly the plan's wait and look, so
// the time from the closing frame to the query counts the attempts.
TEST (WholeUpdateDetails, SlowRestartIsFoundAfterFailedReconnectAttempts)
{
    SimulatedClock clock;
    UpdateRun run (Scenario::slowRestart, RunKind::automatic, clock);
    ASSERT_TRUE (run.waitForVerdicts (1));

    double closingMs = 0.0;
    double queryMs = 0.0;
    for (const auto& frame : run.devices.getPedal()->getRecord().getFrames())
    {
        const auto command = frame.bytes.size() > UpdateRun::commandIndex ? frame.bytes[UpdateRun::commandIndex] : 0;
        if (command == UpdateRun::blockCommand)
            closingMs = frame.arrivalMs;
        else if (command == protocol::svnNumberCommand && closingMs > 0.0)
            queryMs = frame.arrivalMs;
    }
    const auto attemptMs = protocol::UpdatePlan::restartWaitMs + protocol::UpdatePlan::pingAnswerWaitMs;
    const auto attempts = (queryMs - closingMs - protocol::UpdatePlan::automaticFrameGapMs) / attemptMs;

    EXPECT_EQ (run.verdicts()[0], successText);
    EXPECT_DOUBLE_EQ (attempts, 4.0) << "three failed attempts, then the one that finds the pedal";
}

// What the window is told once an update has ended: the name the pedal
// answers to now, a button that follows its boot mode, and a bar that is
// full only for a success.
TEST (WholeUpdateDetails, TheViewIsToldTheTruthAfterTheRestart)
{
    struct Case
    {
        Scenario scenario;
        const char* verdict;
        juce::StringArray names;
        const char* deviceShown;
        bool buttonEnabled;
        bool fullBar;
    };
    // A pedal that never came back is gone: not shown as it was before.
    const Case cases[] = {
        { Scenario::boot, successText, { "Zorvy boot", "Zorvy" }, "Zorvy", false, true },
        { Scenario::neverReturns, failureText, { "Zorvy boot" }, "Not found", false, false },
        { Scenario::dropFrame, failureText, { "Zorvy boot", "Zorvy" }, "Zorvy", false, false },
    };

    for (const auto& c : cases)
    {
        SimulatedClock clock;
        UpdateRun run (c.scenario, RunKind::interactive, clock);
        ASSERT_TRUE (run.waitForStartUpSearch());
        run.pressUpdate();
        ASSERT_TRUE (run.waitForVerdicts (1));
        ASSERT_TRUE (testing_support::drainMessages());
        const auto scenario = pedal::getScenarioName (c.scenario);

        EXPECT_EQ (run.verdicts()[0], c.verdict) << scenario;
        EXPECT_EQ (run.foundNames(), c.names) << scenario;
        EXPECT_EQ (run.deviceShown(), c.deviceShown) << scenario;
        EXPECT_EQ (run.updateButtonEnabled(), c.buttonEnabled) << scenario;
        if (c.fullBar)
        {
            EXPECT_EQ (run.lastProgressShown(), 1.0) << scenario;
        }
        else
        {
            EXPECT_LT (run.lastProgressShown(), 1.0) << scenario;
        }
    }
}

// A second update goes only to the pedal shown, in boot mode: one that came
// back updated is in normal mode, and one that came back after the eight
// reconnect attempts (the link closed, so the second update searches first)
// is on new ports, not yet shown; neither gets a frame.
TEST (WholeUpdateDetails, SecondUpdateSendsNothingToThePedalBackInNormalMode)
{
    struct Case
    {
        const char* what;
        Scenario scenario;
        double restartMs;
        const char* firstVerdict;
        const char* secondVerdict;
        juce::StringArray names;
    };
    // Past the eight attempts: each takes 2.5 s and one look of 300 ms at the
    // one pair left while the pedal is away, 22.4 s in all.
    constexpr double afterTheAttemptsMs = 30000.0;
    const Case cases[] = {
        { "back updated", Scenario::boot, 0.0, successText, notInBootModeFailureText, { "Zorvy boot", "Zorvy" } },
        // Back on ports of its own, which the update shown before does not own.
        { "back too late", Scenario::slowRestart, afterTheAttemptsMs, failureText, pedalGoneFailureText, { "Zorvy boot" } },
    };

    for (const auto& c : cases)
    {
        SimulatedClock clock;
        pedal::PedalTimings timings;
        if (c.restartMs > 0.0)
            timings.slowRestartMs = c.restartMs;
        UpdateRun run (c.scenario, RunKind::interactive, clock, timings);
        ASSERT_TRUE (run.waitForStartUpSearch());
        run.pressUpdate();
        ASSERT_TRUE (run.waitForVerdicts (1)) << c.what;
        ASSERT_EQ (run.verdicts()[0], c.firstVerdict) << c.what;
        const auto framesOfTheFirst = run.updateFramesReceived().size();
        ASSERT_EQ (framesOfTheFirst, run.imageFrames().size()) << c.what;

        ASSERT_TRUE (run.waitUntil ([&] { return run.pedalHasEvent ("back as"); })) << c.what;
        run.pressUpdate();
        ASSERT_TRUE (run.waitForVerdicts (2)) << c.what;
        ASSERT_TRUE (testing_support::drainMessages());

        EXPECT_EQ (run.verdicts()[1], c.secondVerdict) << c.what;
        EXPECT_EQ (run.updateFramesReceived().size(), framesOfTheFirst) << c.what << ": no frame of the second update";
        EXPECT_EQ (run.foundNames(), c.names) << c.what;
        EXPECT_FALSE (run.updateButtonEnabled()) << c.what;
        EXPECT_EQ (run.session.getResult(), -1) << c.what;
    }
}

TEST (WholeUpdateDetails, RetryWithThePedalGoneFailsAtOnce)
{
    SimulatedClock clock;
    UpdateRun run (Scenario::neverReturns, RunKind::interactive, clock);
    ASSERT_TRUE (run.waitForStartUpSearch());
    run.pressUpdate();
    ASSERT_TRUE (run.waitForVerdicts (1));
    const auto framesOfTheFirst = run.updateFramesReceived().size();

    const auto pressed = juce::Time::getMillisecondCounter();
    run.pressUpdate();
    ASSERT_TRUE (run.waitForVerdicts (2));
    const auto tookMs = juce::Time::getMillisecondCounter() - pressed;
    ASSERT_TRUE (testing_support::drainMessages());

    EXPECT_EQ (run.verdicts()[1], pedalGoneFailureText);
    EXPECT_EQ (run.received (MessageCode::deviceNotFound), 2) << "\"Device: Not found\" after the first update and after the retry's search";
    EXPECT_EQ (run.updateFramesReceived().size(), framesOfTheFirst) << "nothing sent into a closed link";
    EXPECT_FALSE (run.updateButtonEnabled());
    EXPECT_EQ (run.session.getResult(), -1);
    std::cout << "retry with the pedal gone: verdict " << tookMs << " ms after the press\n";
}

// The pedal met wherever it is: plugged in after the start, unplugged and
// back, put back into boot mode after a failure. After each step the window
// must come to show the device and the button as a user would expect.
TEST (WholeUpdateDetails, PedalIsSeenWheneverItComesAndGoes)
{
    enum class Act
    {
        none,
        unplug,
        plugInBootMode,
        plugInNormalMode,
        pressUpdate
    };
    struct Step
    {
        Act act;
        const char* device;
        bool buttonEnabled;
        int verdicts;
    };
    struct Case
    {
        const char* what;
        Scenario scenario;
        std::vector<Step> steps;
        juce::StringArray verdicts;
    };
    const Case cases[] = {
        { "plugged in after the start", Scenario::appearsLater,
          { { Act::none, "Not found", false, 0 }, { Act::none, "Zorvy boot", true, 0 }, { Act::pressUpdate, "Zorvy", false, 1 } },
          { successText } },
        { "unplugged and back, in either mode", Scenario::boot,
          { { Act::none, "Zorvy boot", true, 0 },
            { Act::unplug, "Not found", false, 0 },
            { Act::plugInNormalMode, "Zorvy", false, 0 },
            { Act::unplug, "Not found", false, 0 },
            { Act::plugInBootMode, "Zorvy boot", true, 0 } },
          {} },
        { "tried again after a failure, without a restart", Scenario::dropFrame,
          { { Act::none, "Zorvy boot", true, 0 },
            { Act::pressUpdate, "Zorvy", false, 1 },
            { Act::unplug, "Not found", false, 1 },
            { Act::plugInBootMode, "Zorvy boot", true, 1 },
            { Act::pressUpdate, "Zorvy", false, 2 } },
          { failureText, successText } },
    };

    for (const auto& c : cases)
    {
        SimulatedClock clock;
        UpdateRun run (c.scenario, RunKind::interactive, clock);
        auto& pedal = *run.devices.getPedal();
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const auto& step = c.steps[i];
            switch (step.act)
            {
                case Act::none: break;
                case Act::unplug: pedal.unplug(); break;
                case Act::plugInBootMode: pedal.plugIn (true); break;
                case Act::plugInNormalMode: pedal.plugIn (false); break;
                case Act::pressUpdate: run.pressUpdate(); break;
            }

            EXPECT_TRUE (run.waitUntil ([&] {
                return run.deviceShown() == step.device && run.updateButtonEnabled() == step.buttonEnabled && run.verdicts().size() == step.verdicts;
            })) << c.what << ", step " << i << ": shows " << run.deviceShown() << ", button " << run.updateButtonEnabled() << ", "
                << run.verdicts().size() << " verdicts";
        }

        EXPECT_EQ (run.verdicts(), c.verdicts) << c.what;
    }
}

// Two pedals, the first found in normal mode. The one the user chooses is
// the one updated; the other gets no frame, and its revision is never taken
// for the updated pedal's when that comes back under a new name.
TEST (WholeUpdateDetails, TheChosenOfTwoPedalsIsUpdated)
{
    SimulatedClock clock;
    UpdateRun run (Scenario::twoPedals, RunKind::interactive, clock);
    ASSERT_TRUE (run.waitUntil ([&] { return run.deviceShown() == "Zorvy"; }));
    EXPECT_EQ (run.lastDeviceList(), juce::StringArray ("Zorvy", "Zorvy boot 2"));
    EXPECT_FALSE (run.updateButtonEnabled());

    run.view.ask (new message::DeviceSelection ("Zorvy boot 2"));
    ASSERT_TRUE (run.waitUntil ([&] { return run.deviceShown() == "Zorvy boot 2" && run.updateButtonEnabled(); }));

    run.pressUpdate();
    ASSERT_TRUE (run.waitForVerdicts (1));
    EXPECT_EQ (run.verdicts()[0], successText);
    EXPECT_EQ (run.deviceShown(), "Zorvy 2");
    EXPECT_EQ (run.lastDeviceList(), juce::StringArray ("Zorvy", "Zorvy 2"));
    EXPECT_EQ (run.updateFramesReceived(), run.imageFrames());
    EXPECT_TRUE (UpdateRun::updateFramesReceivedBy (*run.devices.getBystander()).empty());
}

// An automatic run takes the first pedal found, or the one named.
TEST (WholeUpdateDetails, AutomaticRunUpdatesOnlyThePedalNamed)
{
    struct Case
    {
        const char* what;
        const char* port;
        juce::StringArray verdicts;
        juce::int32 result;
    };
    const Case cases[] = {
        { "none named: the first, in normal mode, gets nothing", "", { notInBootModeFailureText }, -1 },
        { "the one in boot mode", "Zorvy boot 2", { successText }, 0 },
        { "a name no pedal has", "Zorvy boot", {}, -1 },
    };

    for (const auto& c : cases)
    {
        SimulatedClock clock;
        UpdateRun run (Scenario::twoPedals, engine::SessionOptions().withRun (RunKind::automatic).withOnlyDevice (c.port), clock);
        ASSERT_TRUE (run.waitForRunToEnd()) << c.what;
        EXPECT_EQ (run.verdicts(), c.verdicts) << c.what;
        EXPECT_EQ (run.session.getResult(), c.result) << c.what;
        EXPECT_TRUE (UpdateRun::updateFramesReceivedBy (*run.devices.getBystander()).empty()) << c.what;
    }
}

// An automatic run started before the pedal is plugged in: it waits for the
// pedal as long as it is told, and no longer.
TEST (WholeUpdateDetails, AutomaticRunWaitsForAPedalPluggedInLater)
{
    struct Case
    {
        const char* what;
        Scenario scenario;
        int waitMs;
        juce::StringArray verdicts;
        juce::int32 result;
    };
    // appears-later comes 3 s after the start.
    const Case cases[] = {
        { "long enough", Scenario::appearsLater, 5000, { successText }, 0 },
        { "too short", Scenario::appearsLater, 2000, {}, -1 },
        { "no pedal at all", Scenario::absent, 5000, {}, -1 },
        { "the pedal is there already", Scenario::boot, 5000, { successText }, 0 },
    };

    for (const auto& c : cases)
    {
        SimulatedClock clock;
        UpdateRun run (c.scenario, engine::SessionOptions().withRun (RunKind::automatic).withPedalWaitMs (c.waitMs), clock);
        ASSERT_TRUE (run.waitForRunToEnd()) << c.what;
        EXPECT_EQ (run.verdicts(), c.verdicts) << c.what;
        EXPECT_EQ (run.session.getResult(), c.result) << c.what;
        if (c.result != 0)
        {
            EXPECT_GE (clock.now(), c.waitMs) << c.what << ": gave up early";
            EXPECT_LT (clock.now(), c.waitMs + 1500) << c.what << ": gave up late";
        }
    }
}

// In simulated time the waits are exact: the look after the start-up pings,
// the pause after the opening frame, the gap after each data frame, the wait
// before the reconnect and its look; then at most one poll, as the reply is
// on its way at once. The pedal sees the data frames exactly a gap apart.
TEST (WholeUpdateDetails, WaitsAreExactlyThePrescribedOnesInOrder)
{
    struct Case
    {
        RunKind kind;
        int pauseSteps;
        int gapMs;
    };

    for (const auto& c : { Case { RunKind::automatic, 0, 40 }, Case { RunKind::interactive, 40, 50 } })
    {
        SimulatedClock clock;
        UpdateRun run (Scenario::boot, c.kind, clock);
        ASSERT_TRUE (run.waitForStartUpSearch());
        if (c.kind == RunKind::interactive)
            run.pressUpdate();
        ASSERT_TRUE (run.waitForVerdicts (1));
        EXPECT_EQ (run.verdicts()[0], successText);

        juce::StringArray expected { "Device search 300" };
        for (int step = 0; step < c.pauseSteps; ++step)
            expected.add ("Downloader 500");
        for (int frame = 0; frame < 370; ++frame)
            expected.add ("Downloader " + juce::String (c.gapMs));
        expected.addArray ({ "Downloader 2500", "Downloader 300" });

        // The watch's looks at the list of ports come on top, while no
        // update runs.
        juce::StringArray pauses;
        for (const auto& pause : clock.getPauses())
            if (pause.thread != "Device search" || pause.milliseconds != downloader::Downloader::watchIntervalMs)
                pauses.add (pause.thread + " " + juce::String (pause.milliseconds));
        const auto polls = pauses.size() - expected.size();
        ASSERT_TRUE (polls == 0 || polls == 1) << pauses.joinIntoString (", ");
        if (polls == 1)
            expected.add ("Downloader 10");
        EXPECT_EQ (pauses, expected);

        const auto gaps = run.devices.getPedal()->getRecord().getDataFrameGaps();
        ASSERT_EQ (gaps.size(), 368u);
        EXPECT_EQ (std::count (gaps.begin(), gaps.end(), static_cast<double> (c.gapMs)), 368);
    }
}

namespace
{
// Pedals of one model on ports that get the lowest free address: the
// updated pedal is plugged in first, the pedal beside it second. Cases come
// from the table that the web page's tests read too.
struct PedalsBesideRun
{
    explicit PedalsBesideRun (const juce::var& c)
    {
        const auto& updated = c["updated"];
        pedal::PedalSettings updatedSettings;
        if (! static_cast<bool> (updated["takesImage"]))
            updatedSettings.changedDataFrame = 5;
        plugIn (updatedSettings);

        pedal::PedalSettings besideSettings;
        besideSettings.bootMode = false;
        besideSettings.revision = static_cast<int> (c["beside"]["revision"]);
        plugIn (besideSettings);

        view = &session.start<testing_support::Recording<view::ViewInterface>>();
    }

    ~PedalsBesideRun() { session.stop(); }
    PedalsBesideRun (const PedalsBesideRun&) = delete;
    PedalsBesideRun& operator= (const PedalsBesideRun&) = delete;

    void plugIn (const pedal::PedalSettings& settings)
    {
        pedalPorts.push_back (std::make_unique<pedal::VirtualPedalPorts> (*ports));
        pedals.push_back (std::make_unique<pedal::VirtualPedal> (settings, *pedalPorts.back(), clock));
        pedals.back()->start();
    }

    bool restarting() const
    {
        for (const auto& m : view->received)
            if (m->getCode() == MessageCode::updateUnderWay
                && static_cast<const message::UpdateUnderWay&> (*m).part == message::UpdateUnderWay::Part::restarting)
                return true;
        return false;
    }

    static bool askedForRevision (const pedal::VirtualPedal& pedal)
    {
        for (const auto& event : pedal.getRecord().getEvents())
            if (event.text.containsIgnoreCase ("svn"))
                return true;
        return false;
    }

    SimulatedClock clock;
    // Owned by the session's link.
    pedal::VirtualPortSystem* ports { new pedal::VirtualPortSystem (clock, pedal::VirtualPortSystem::Addressing::lowestFree) };
    engine::UpdateSession session { std::unique_ptr<midi::PortSystem> (ports), clock, engine::SessionOptions().withRun (RunKind::automatic) };
    // Before the ports go, the pedals on them go.
    std::vector<std::unique_ptr<pedal::VirtualPedalPorts>> pedalPorts;
    std::vector<std::unique_ptr<pedal::VirtualPedal>> pedals;
    // Made by the session once the pedals are there.
    const testing_support::Recording<view::ViewInterface>* view = nullptr;
};

} // namespace

// Names are given by position, and the updated pedal may come back under the
// name of the pedal beside it: the revision read back must be the updated
// pedal's, known by its ports, or the update must not claim success.
TEST (WholeUpdatePedalsBeside, RevisionIsReadOnlyFromTheUpdatedPedal)
{
    const auto cases = casesIn ("pedals-after-restart.json");
    ASSERT_GT (cases.size(), 0);

    for (const auto& c : *cases.getArray())
    {
        const auto what = c["what"].toString();
        PedalsBesideRun run (c);
        if (static_cast<bool> (c["pluggedInDuringRestart"]))
        {
            ASSERT_TRUE (testing_support::runUntil (run.clock, [&] { return run.restarting(); }, 60000)) << what;
            pedal::PedalSettings third;
            third.bootMode = false;
            run.plugIn (third);
        }

        ASSERT_TRUE (testing_support::runUntil (run.clock, [&] { return ! testing_support::verdictsIn (*run.view).isEmpty(); }, 60000)) << what;
        EXPECT_EQ (testing_support::verdictsIn (*run.view), juce::StringArray (c["verdict"].toString())) << what;
        EXPECT_FALSE (PedalsBesideRun::askedForRevision (*run.pedals[1])) << what << ": the pedal beside was asked for its revision";
    }
}
