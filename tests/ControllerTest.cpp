/*
 * Checks how the Controller routes messages by wiring it to recording view, model and downloader
 * endpoints, then comparing the codes each endpoint received, their order, the run's result and
 * whether the run closed. Each test starts a rig as an interactive or automatic run and clears the
 * records of the start-up traffic. It then posts messages one at a time, draining the message loop
 * after each so that every effect is recorded before the next check. The cases follow an update
 * from device found and update request, through the pedal's and image's revisions (sources 2 and
 * 3) and the verdict, to the close requests.
 */
#include "controller/Controller.h"
#include "support/MessageLoop.h"
#include "support/RecordingEndpoint.h"

#include <gtest/gtest.h>

using message::MessageCode;
using protocol::RunKind;
using testing_support::Recording;

namespace
{
using RecordingView = Recording<view::ViewInterface>;
using RecordingModel = Recording<model::ModelInterface>;
using RecordingDownloader = Recording<downloader::DownloaderInterface>;

// A Controller wired to recording endpoints, started as the Application does.
struct ControllerRig
{
    // The endpoints are linked before start because start already posts requests to them.
    // whenClosed counts how often the run reports that it closed, and settle makes sure those
    // start-up requests have been delivered before the test looks.
    void start (RunKind kind)
    {
        controller.view = &view;
        controller.model = &model;
        controller.downloader = &downloader;
        controller.whenClosed ([this] { ++closings; });
        controller.start (controller::Controller::interactiveRunFlag (kind));
        settle();
    }

    // Each message is made with new and handed over. A test that keeps its own juce::Message::Ptr
    // to the message can later compare addresses with what an endpoint received.
    void send (message::BaseMessage* m)
    {
        controller.post (m);
        settle();
    }

    // ASSERT_TRUE in a void helper returns only from settle. The failure is still recorded, but
    // the calling test goes on.
    static void settle() { ASSERT_TRUE (testing_support::drainMessages()); }

    // Tests call this right after start so that the start-up requests do not count in their
    // checks.
    void clearRecords()
    {
        view.received.clear();
        model.received.clear();
        downloader.received.clear();
    }

    // Both revision numbers reported, as at the end of an update.
    void reportRevisions (juce::int32 pedal, juce::int32 image)
    {
        // The image's number (source 3) goes first and the pedal's (source 2) second, so the
        // second message completes the pair and brings the verdict.
        send (new message::SVNUpdate (image, 3));
        send (new message::SVNUpdate (pedal, 2));
    }

    // Declared before the endpoints, which are built with its address. Members are constructed in
    // declaration order and destroyed in reverse, so the endpoints never outlive it.
    controller::Controller controller;
    RecordingView view { &controller };
    RecordingModel model { &controller };
    RecordingDownloader downloader { &controller };

    // How often the run told its caller that it closed.
    int closings = 0;
};

// Lets TEST_F bodies call start and send directly. Table-driven tests build a fresh ControllerRig
// for each case instead, so every case starts from a new run.
struct ControllerFixture : ::testing::Test, ControllerRig
{
};

using Codes = std::vector<MessageCode>;

} // namespace

// At start the view gets one button-disable, and the model gets three requests in the order
// checked below. The result is 0 before any update has run.
TEST_F (ControllerFixture, StartPostsItsFourRequestsInOrder)
{
    start (RunKind::interactive);

    EXPECT_EQ (view.codes(), Codes ({ MessageCode::updateButtonDisable }));
    // ModelIdRequest goes to the Controller first, so it reaches the Model last.
    EXPECT_EQ (model.codes(), Codes ({ MessageCode::productInfoRequest, MessageCode::svnNumberRequest, MessageCode::modelIdRequest }));
    EXPECT_EQ (controller.getResult(), 0);
}

// Each case names the single endpoint that should receive the message. The other two endpoints
// should receive nothing.
TEST_F (ControllerFixture, ForwardsByCode)
{
    start (RunKind::interactive);
    clearRecords();

    // Exactly one of the three pointers is set, and that pointer names the expected endpoint.
    struct Case
    {
        std::function<message::BaseMessage*()> make;
        RecordingView* toView;
        RecordingModel* toModel;
        RecordingDownloader* toDownloader;
    };
    const Case cases[] = {
        { [] { return new message::HelpRequest(); }, nullptr, &model, nullptr },
        { [] { return new message::HelpResponse ("help"); }, &view, nullptr, nullptr },
        { [] { return new message::ProductInfoResponse ("info"); }, &view, nullptr, nullptr },
        { [] { return new message::TextMessage ("text"); }, &view, nullptr, nullptr },
        { [] { return new message::NextPackageRequest(); }, nullptr, &model, nullptr },
        { [] { return new message::ModelIdRequest(); }, nullptr, &model, nullptr },
        { [] { return new message::ModelIdResponse (0x1b); }, nullptr, nullptr, &downloader },
        { [] { return new message::ProgressUpdate (0.5); }, &view, nullptr, nullptr },
        { [] { return new message::DeviceList ({ "Zorvy", "Zorvy boot 2" }); }, &view, nullptr, nullptr },
        { [] { return new message::DeviceSelection ("Zorvy boot 2"); }, nullptr, nullptr, &downloader },
    };

    for (const auto& c : cases)
    {
        // The Ptr keeps the message alive after the Controller has passed it on, so its address
        // can still be compared with what arrived.
        juce::Message::Ptr sent (c.make());
        send (static_cast<message::BaseMessage*> (sent.get()));

        // The very object is passed on, not a copy, and to one endpoint only.
        const auto& got = c.toView != nullptr ? view.received : c.toModel != nullptr ? model.received : downloader.received;
        // The streamed type names the failing case in the test output.
        ASSERT_EQ (got.size(), 1u) << static_cast<message::BaseMessage&> (*sent).type;
        EXPECT_EQ (got.front().get(), sent.get());
        // A sum of 1 across all three records proves that no other endpoint got the message as
        // well.
        EXPECT_EQ (view.received.size() + model.received.size() + downloader.received.size(), 1u);
        clearRecords();
    }
}

// These four codes arrive at the Controller, but none of them should reach any endpoint.
TEST_F (ControllerFixture, IgnoresCodesItDoesNotActOn)
{
    start (RunKind::interactive);
    clearRecords();

    for (auto* m : std::initializer_list<message::BaseMessage*> { new message::ProductInfoRequest(), new message::UpdateButtonEnable(),
                                                                  new message::UpdateButtonDisable(), new message::SVNNumberRequest() })
        send (m);

    EXPECT_TRUE (view.received.empty() && model.received.empty() && downloader.received.empty());
}

TEST_F (ControllerFixture, PackageResponseGoesToDownloaderAndDisablesButton)
{
    start (RunKind::interactive);
    clearRecords();

    // Frame index 0 of 371 frames, with an empty payload. The response goes on to the downloader,
    // and the view is told to disable the button.
    send (new message::NextPackageResponse (0, 371, {}));

    EXPECT_EQ (downloader.codes(), Codes ({ MessageCode::nextPackageResponse }));
    EXPECT_EQ (view.codes(), Codes ({ MessageCode::updateButtonDisable }));
}

// Unlike the forwarded codes, an UpdateRequest is sent out as a separate new message to each of
// two endpoints. The view also gets a status text that is emptied.
TEST_F (ControllerFixture, UpdateRequestReachesDownloaderAndModelAsNewMessagesAndClearsStatus)
{
    start (RunKind::interactive);
    clearRecords();

    juce::Message::Ptr request (new message::UpdateRequest());
    send (static_cast<message::BaseMessage*> (request.get()));

    ASSERT_EQ (downloader.codes(), Codes ({ MessageCode::updateRequest }));
    ASSERT_EQ (model.codes(), Codes ({ MessageCode::updateRequest }));
    // Different addresses show that the Controller made a new message for each endpoint rather
    // than passing the original on.
    EXPECT_NE (downloader.received[0].get(), request.get());
    EXPECT_NE (model.received[0].get(), request.get());
    ASSERT_EQ (view.codes(), Codes ({ MessageCode::textMessage }));
    // An empty TextMessage clears whatever status text the view was showing.
    EXPECT_EQ (view.at<message::TextMessage> (0).text, juce::String());
}

// The pedal being updated stays the Downloader's until the verdict.
TEST_F (ControllerFixture, ChoiceOfPedalIsDroppedWhileAnUpdateRuns)
{
    start (RunKind::interactive);
    send (new message::UpdateRequest());
    clearRecords();

    // The update started above has no verdict yet, so this selection must not reach the
    // downloader.
    send (new message::DeviceSelection ("Zorvy boot 2"));
    EXPECT_TRUE (downloader.received.empty());

    // The verdict ends the update, and from then on selections are forwarded again.
    send (new message::UpdateStatus (message::UpdateStatus::succeeded));
    send (new message::DeviceSelection ("Zorvy boot 2"));
    EXPECT_EQ (downloader.codes(), Codes ({ MessageCode::deviceSelection }));
}

TEST_F (ControllerFixture, InteractiveDeviceFoundEnablesButtonOnlyForBootNames)
{
    struct Case
    {
        const char* name;
        MessageCode button;
    };
    // The button is enabled when the name contains "boot" in any letter case, such as "xBoOtx". "b
    // o o t" does not match because of its spaces, and "Zorvy" has no "boot" at all.
    const Case cases[] = {
        { "Zorvy boot", MessageCode::updateButtonEnable },
        { "ZORVY BOOT", MessageCode::updateButtonEnable },
        { "xBoOtx", MessageCode::updateButtonEnable },
        { "Zorvy", MessageCode::updateButtonDisable },
        { "b o o t", MessageCode::updateButtonDisable },
    };

    start (RunKind::interactive);
    for (const auto& c : cases)
    {
        clearRecords();
        juce::Message::Ptr found (new message::DeviceFound (c.name));
        send (static_cast<message::BaseMessage*> (found.get()));

        ASSERT_EQ (view.codes(), Codes ({ MessageCode::deviceFound, c.button })) << c.name;
        // Here the view gets a copy of the message, unlike the codes in ForwardsByCode, which are
        // passed on as the same object.
        EXPECT_NE (view.received[0].get(), found.get()) << "the view gets a copy";
        EXPECT_EQ (view.at<message::DeviceFound> (0).deviceName, juce::String (c.name));
        EXPECT_TRUE (downloader.received.empty());
    }
}

// In an automatic run, the first DeviceFound starts the update by itself: an UpdateRequest goes to
// the downloader with no button press.
TEST_F (ControllerFixture, AutomaticRunStartsTheUpdateOnTheFirstDeviceFoundOnly)
{
    start (RunKind::automatic);
    clearRecords();

    send (new message::DeviceFound ("Zorvy"));
    EXPECT_EQ (downloader.codes(), Codes ({ MessageCode::updateRequest }));
    EXPECT_EQ (view.codes(), Codes ({ MessageCode::deviceFound }));
    EXPECT_TRUE (model.received.empty()) << "no rewind in an automatic run";

    // Found again while the update runs (after the pedal's restart): the
    // name is shown; the button waits for the verdict.
    clearRecords();
    send (new message::DeviceFound ("Zorvy boot"));
    EXPECT_TRUE (downloader.received.empty());
    EXPECT_EQ (view.codes(), Codes ({ MessageCode::deviceFound }));
}

// The view always hears of the miss. Only an automatic run that has found nothing and whose search
// is over closes, with result -1.
TEST_F (ControllerFixture, DeviceNotFoundEndsOnlyAnAutomaticRunThatFoundNothing)
{
    using Search = message::DeviceNotFound::Search;
    struct Case
    {
        RunKind kind;
        bool foundBefore;
        Search search;
        juce::int32 result;
        bool closes;
    };
    // Fields per case: run kind, whether a pedal was found first, search state, expected result,
    // and whether the run closes.
    const Case cases[] = {
        { RunKind::interactive, false, Search::goesOn, 0, false },
        { RunKind::automatic, false, Search::over, -1, true },
        { RunKind::automatic, false, Search::goesOn, -1, false }, // still waiting for a pedal
        { RunKind::automatic, true, Search::over, -1, false }, // found, update under way: no verdict yet
    };

    for (const auto& c : cases)
    {
        ControllerRig f;
        f.start (c.kind);
        if (c.foundBefore)
            f.send (new message::DeviceFound ("Zorvy boot"));
        f.clearRecords();

        f.send (new message::DeviceNotFound (c.search));

        EXPECT_EQ (f.view.codes(), Codes ({ MessageCode::deviceNotFound, MessageCode::updateButtonDisable }));
        EXPECT_EQ (f.controller.getResult(), c.result);
        // A run that closes clears its links, so a null view shows the close.
        EXPECT_EQ (f.controller.view == nullptr, c.closes) << "a CloseRequest clears the links";
        // Checks the close was reported to the caller exactly once, or not at all when the run
        // stays open.
        EXPECT_EQ (f.closings, c.closes ? 1 : 0) << "the caller is told once that the run closed";
    }
}

TEST_F (ControllerFixture, RevisionsGiveOneVerdictWhenBothAreKnown)
{
    struct Case
    {
        juce::int32 pedal;
        juce::int32 image;
        juce::int32 status;
        juce::int32 result;
        const char* text;
    };
    // A revision equal to the image's gives status 0 and result 0. Any other value, -1 included,
    // gives status 1 and result -1.
    const Case cases[] = {
        { 1162, 1162, 0, 0, "Firmware upgrade successful" },
        { 1100, 1162, 1, -1, "Firmware upgrade failed. Please try again" },
        { -1, 1162, 1, -1, "Firmware upgrade failed. Please try again" }, // erased flash reads back as -1
    };

    for (const auto& c : cases)
    {
        ControllerRig f;
        f.start (RunKind::interactive);
        f.clearRecords();

        // The pedal's number (source 2) arrives first here, the reverse of reportRevisions, so the
        // verdict has to wait for the image's number.
        f.send (new message::SVNUpdate (c.pedal, 2));
        EXPECT_TRUE (f.view.received.empty()) << "nothing until the image's number is known";

        f.send (new message::SVNUpdate (c.image, 3));
        // The final 1.0 fills the bar only for a success; no pedal was found,
        // so the button stays disabled.
        // The verdict itself goes on last, for what the view shows only
        // during an update.
        if (c.status == 0)
        {
            ASSERT_EQ (f.view.codes(), Codes ({ MessageCode::progressUpdate, MessageCode::updateButtonDisable, MessageCode::textMessage, MessageCode::updateStatus }));
            EXPECT_EQ (f.view.at<message::ProgressUpdate> (0).progress, 1.0);
        }
        else
        {
            ASSERT_EQ (f.view.codes(), Codes ({ MessageCode::updateButtonDisable, MessageCode::textMessage, MessageCode::updateStatus }));
        }
        // The text sits just before the last message and the UpdateStatus is last, whichever
        // branch ran above.
        const auto last = f.view.received.size() - 1;
        EXPECT_EQ (f.view.at<message::TextMessage> (last - 1).text, juce::String (c.text));
        EXPECT_EQ (f.view.at<message::UpdateStatus> (last).status, c.status);
        EXPECT_EQ (f.controller.getResult(), c.result);
        // An interactive run stays open after its verdict, so the user can update again.
        EXPECT_NE (f.controller.view, nullptr) << "an interactive run goes on";
    }
}

TEST_F (ControllerFixture, RevisionOfAnotherSourceForgetsBoth)
{
    start (RunKind::interactive);
    // The image's number is recorded first, then a report from source 7, which is neither pedal
    // nor image.
    send (new message::SVNUpdate (1162, 3));
    send (new message::SVNUpdate (5, 7));
    clearRecords();

    // The image number from before was dropped, so the pedal's number alone gives no verdict.
    send (new message::SVNUpdate (1162, 2));
    EXPECT_TRUE (view.received.empty());

    send (new message::SVNUpdate (1162, 3));
    EXPECT_EQ (view.codes(), Codes ({ MessageCode::progressUpdate, MessageCode::updateButtonDisable, MessageCode::textMessage, MessageCode::updateStatus }));
}

// The DeviceFound starts the automatic update, and the pedal seen there is in boot mode.
TEST_F (ControllerFixture, AutomaticRunRecordsItsVerdictBeforeItCloses)
{
    start (RunKind::automatic);
    send (new message::DeviceFound ("Zorvy boot"));
    clearRecords();

    // Both revisions are 1162, so the update succeeds with result 0.
    reportRevisions (1162, 1162);

    // The verdict comes whole before the run closes on it.
    EXPECT_EQ (view.codes(), Codes ({ MessageCode::progressUpdate, MessageCode::updateButtonEnable, MessageCode::textMessage, MessageCode::updateStatus }));
    // The result is set before the run closes and clears its view link.
    EXPECT_EQ (controller.getResult(), 0);
    EXPECT_EQ (controller.view, nullptr);
}

// A run ends by its verdict, never by a progress value, and the Controller
// passes every progress on: no sender gives a full bar to an update that
// failed (see OnlyASuccessfulUpdateShowsAFullBar).
TEST_F (ControllerFixture, ProgressNeverEndsARun)
{
    struct Case
    {
        RunKind kind;
        double progress;
        bool shown;
    };
    // Every case expects the progress to be shown. None of them, not even 1.0 in an automatic run,
    // may close the run.
    const Case cases[] = {
        { RunKind::automatic, 0.99, true },
        { RunKind::automatic, 1.0, true },
        { RunKind::interactive, 1.0, true },
        { RunKind::interactive, 0.95, true },
    };

    for (const auto& c : cases)
    {
        ControllerRig f;
        f.start (c.kind);
        f.send (new message::DeviceFound ("Zorvy boot"));
        f.clearRecords();

        f.send (new message::ProgressUpdate (c.progress));

        // A view link that is still set means the run has not closed.
        EXPECT_NE (f.controller.view, nullptr) << c.progress;
        EXPECT_EQ (f.view.codes(), c.shown ? Codes ({ MessageCode::progressUpdate }) : Codes()) << c.progress;
    }
}

// What the bar shows last, in each way an update can end.
TEST_F (ControllerFixture, OnlyASuccessfulUpdateShowsAFullBar)
{
    struct Case
    {
        const char* what;
        std::vector<std::function<message::BaseMessage*()>> downloaderReports;
        double lastShown;
    };
    // Builds the downloader's progress reports: 0.6, then count more, each 0.05 higher. For
    // example, attempts(1) gives 0.6 and 0.65, and attempts(7) ends at 0.95.
    const auto attempts = [] (int count)
    {
        std::vector<std::function<message::BaseMessage*()>> reports;
        double progress = 0.6;
        reports.emplace_back ([] { return new message::ProgressUpdate (0.6); });
        for (int attempt = 0; attempt < count; ++attempt)
        {
            progress += 0.05;
            reports.emplace_back ([progress] { return new message::ProgressUpdate (progress); });
        }
        return reports;
    };
    // The eighth failed attempt is reported by its verdict alone.
    auto neverBack = attempts (7);
    neverBack.emplace_back ([] { return new message::UpdateStatus (1); });
    // The pedal's revision 1100 does not match the image's 1162 set below, so the verdict is a
    // failure and no progress is added after 0.6.
    auto oldRevision = attempts (0);
    oldRevision.emplace_back ([] { return new message::SVNUpdate (1100, 2); });
    // The pedal's revision 1162 matches the image's, so the Controller adds the full bar of 1.0
    // itself.
    auto updated = attempts (0);
    updated.emplace_back ([] { return new message::SVNUpdate (1162, 2); });
    auto noReadBack = attempts (1);
    noReadBack.emplace_back ([] { return new message::UpdateStatus (1); });

    const Case cases[] = {
        { "never back: eight failed attempts", neverBack, 0.6 + 7 * 0.05 },
        { "back with the old revision", oldRevision, 0.6 },
        { "no read back", noReadBack, 0.65 },
        { "updated", updated, 1.0 },
    };

    for (const auto& c : cases)
    {
        // Each case runs in both kinds of run. Only the interactive run needs an UpdateRequest,
        // because the automatic one starts on DeviceFound.
        for (const auto kind : { RunKind::interactive, RunKind::automatic })
        {
            ControllerRig f;
            f.start (kind);
            // The image's revision is set to 1162 before the update, so that a pedal revision
            // alone gives the verdict.
            f.send (new message::SVNUpdate (1162, 3));
            f.send (new message::DeviceFound ("Zorvy boot"));
            if (kind == RunKind::interactive)
                f.send (new message::UpdateRequest());
            f.clearRecords();

            for (const auto& report : c.downloaderReports)
                f.send (report());

            // -1.0 stays if no progress reached the view at all, and that value would fail every
            // case.
            double lastShown = -1.0;
            for (const auto& m : f.view.received)
                if (m->getCode() == MessageCode::progressUpdate)
                    lastShown = static_cast<const message::ProgressUpdate&> (*m).progress;
            EXPECT_NEAR (lastShown, c.lastShown, 1e-9) << c.what << (kind == RunKind::interactive ? ", interactive" : ", automatic");
        }
    }
}

TEST_F (ControllerFixture, FailureStatusFromTheDownloaderEndsAnAutomaticRunWithFailure)
{
    // Status 1 and status 2 both end the run with result -1. Only the text differs between them.
    const struct
    {
        juce::int32 status;
        const char* text;
    } cases[] = {
        { 1, "Firmware upgrade failed. Please try again" },
        { 2, "Firmware upgrade failed. Please try again (Device is not in boot mode)" },
    };

    for (const auto& c : cases)
    {
        ControllerRig f;
        f.start (RunKind::automatic);
        f.send (new message::DeviceFound ("Zorvy boot"));
        f.clearRecords();

        f.send (new message::UpdateStatus (c.status));

        // A boot-mode pedal was the last one seen, so the button is enabled again before the text
        // and the status.
        EXPECT_EQ (f.view.codes(), Codes ({ MessageCode::updateButtonEnable, MessageCode::textMessage, MessageCode::updateStatus }));
        EXPECT_EQ (f.view.at<message::TextMessage> (1).text, juce::String (c.text));
        EXPECT_EQ (f.controller.getResult(), -1);
        EXPECT_EQ (f.controller.view, nullptr);
    }
}

// A second press that reaches the Controller before the button is disabled
// would start a second collection of the image beside the first.
TEST_F (ControllerFixture, UpdateRequestDuringAnUpdateIsIgnoredUntilItsVerdict)
{
    start (RunKind::interactive);
    send (new message::DeviceFound ("Zorvy boot"));
    clearRecords();

    // The second press comes while the first update runs, so only one request reaches the
    // downloader.
    send (new message::UpdateRequest());
    send (new message::UpdateRequest());
    EXPECT_EQ (downloader.codes(), Codes ({ MessageCode::updateRequest }));

    // The failure verdict ends the update, so the next press is forwarded again.
    send (new message::UpdateStatus (1));
    send (new message::UpdateRequest());
    EXPECT_EQ (downloader.codes(), Codes ({ MessageCode::updateRequest, MessageCode::updateRequest }));
}

TEST_F (ControllerFixture, AutomaticRunClosedBeforeItsVerdictReportsFailure)
{
    start (RunKind::automatic);
    send (new message::DeviceFound ("Zorvy boot"));

    send (new message::CloseRequest());

    // The automatic run closed with no verdict, so its result is -1, a failure.
    EXPECT_EQ (controller.getResult(), -1);
}

TEST_F (ControllerFixture, InteractiveRunClosedWithoutUpdateReportsSuccess)
{
    start (RunKind::interactive);
    // Shows no pedal. DeviceNotFound without an argument leaves the automatic-only ending aside in
    // this interactive run.
    send (new message::DeviceNotFound());

    send (new message::CloseRequest());

    // No update was tried, so the interactive run reports 0.
    EXPECT_EQ (controller.getResult(), 0);
}

TEST_F (ControllerFixture, MessagesAfterCloseAreDroppedNotForwarded)
{
    start (RunKind::interactive);
    // After this close, every further message must be dropped, the second close included.
    send (new message::CloseRequest());
    clearRecords();

    send (new message::ProgressUpdate (0.3));
    send (new message::DeviceFound ("Zorvy boot"));
    send (new message::UpdateRequest());
    send (new message::NextPackageResponse (0, 1, {}));
    send (new message::CloseRequest());

    EXPECT_TRUE (view.received.empty() && model.received.empty() && downloader.received.empty());
}

TEST_F (ControllerFixture, CodesAboveTheHighestAreIgnored)
{
    struct Unknown : message::BaseMessage
    {
        // One past the highest code, and -1 below: both lie outside the known range of codes.
        Unknown() : BaseMessage (static_cast<message::MessageCode> (message::highestMessageCode + 1)) {}
    };
    struct Negative : message::BaseMessage
    {
        Negative() : BaseMessage (static_cast<message::MessageCode> (-1)) {}
    };

    start (RunKind::interactive);
    clearRecords();
    send (new Unknown());
    send (new Negative());

    EXPECT_TRUE (view.received.empty() && model.received.empty() && downloader.received.empty());
}

TEST_F (ControllerFixture, ClosingInTheMiddleOfAnInteractiveUpdateAsksFirst)
{
    using Reason = message::CloseRequest::Reason;
    struct Case
    {
        const char* what;
        Reason answer;
    };
    // Both answers close the run at once with result -1.
    const Case cases[] = {
        { "the user answered: close anyway", Reason::confirmed },
        { "the user closed once more while the question was open", Reason::askedAgain },
    };

    for (const auto& c : cases)
    {
        ControllerRig f;
        f.start (RunKind::interactive);
        f.send (new message::DeviceFound ("Zorvy boot"));
        f.send (new message::UpdateRequest());
        f.clearRecords();

        f.send (new message::CloseRequest());
        // A close during an interactive update is not carried out. The view is asked to confirm it
        // instead.
        ASSERT_EQ (f.view.codes(), Codes ({ MessageCode::closeConfirmationRequest })) << c.what << ": the view asks the user";
        EXPECT_NE (f.controller.view, nullptr) << c.what << ": the run goes on";

        // Asked again before the question is up: the view is asked again, and
        // keeps its one question.
        f.send (new message::CloseRequest());
        EXPECT_EQ (f.view.received.size(), 2u) << c.what;
        EXPECT_NE (f.controller.view, nullptr) << c.what;

        // The CloseRequest carries the user's answer. Either reason closes the run.
        f.send (new message::CloseRequest (c.answer));
        EXPECT_EQ (f.controller.view, nullptr) << c.what;
        EXPECT_EQ (f.controller.getResult(), -1) << c.what << ": the pedal was not updated";

        // A verdict that was on its way when the run closed changes nothing.
        f.send (new message::UpdateStatus (message::UpdateStatus::succeeded));
        EXPECT_EQ (f.controller.getResult(), -1) << c.what;
    }
}

TEST_F (ControllerFixture, ClosingAtOtherTimesClosesAtOnce)
{
    struct Case
    {
        const char* what;
        RunKind kind;
        std::vector<std::function<message::BaseMessage*()>> before;
        juce::int32 result;
    };
    // Each case lists the messages to send before the close, and the result that close is expected
    // to leave.
    const Case cases[] = {
        { "interactive, before any update", RunKind::interactive, { [] { return new message::DeviceFound ("Zorvy boot"); } }, 0 },
        { "interactive, after a success",
          RunKind::interactive,
          { [] { return new message::DeviceFound ("Zorvy boot"); }, [] { return new message::UpdateRequest(); },
            [] { return new message::SVNUpdate (1162, 3); }, [] { return new message::SVNUpdate (1162, 2); } },
          0 },
        { "interactive, after a failure",
          RunKind::interactive,
          { [] { return new message::DeviceFound ("Zorvy boot"); }, [] { return new message::UpdateRequest(); },
            [] { return new message::UpdateStatus (1); } },
          -1 },
        { "automatic, in the middle of its update", RunKind::automatic, { [] { return new message::DeviceFound ("Zorvy boot"); } }, -1 },
    };

    for (const auto& c : cases)
    {
        ControllerRig f;
        f.start (c.kind);
        for (const auto& make : c.before)
            f.send (make());
        f.clearRecords();

        f.send (new message::CloseRequest());

        // The run closed at once, and the view was asked nothing.
        EXPECT_EQ (f.controller.view, nullptr) << c.what;
        EXPECT_TRUE (f.view.received.empty()) << c.what;
        EXPECT_EQ (f.controller.getResult(), c.result) << c.what;
    }
}

// The button set at the verdict follows the last DeviceFound or DeviceNotFound seen during the
// update. If nothing was seen, it follows the pedal from before the update.
TEST_F (ControllerFixture, AfterTheVerdictTheButtonFollowsTheBootModeOfThePedalNow)
{
    struct Case
    {
        const char* what;
        std::vector<std::function<message::BaseMessage*()>> duringUpdate;
        std::function<message::BaseMessage*()> verdict;
        MessageCode button;
    };
    // A normal-mode name or a miss disables the button. A boot-mode pedal, or no news since the
    // boot-mode pedal seen earlier, enables it.
    const Case cases[] = {
        { "back updated, in normal mode", { [] { return new message::DeviceFound ("Zorvy"); } }, [] { return new message::SVNUpdate (1162, 2); },
          MessageCode::updateButtonDisable },
        { "back, still in boot mode", { [] { return new message::DeviceFound ("Zorvy boot"); } }, [] { return new message::SVNUpdate (1100, 2); },
          MessageCode::updateButtonEnable },
        { "never seen again", {}, [] { return new message::UpdateStatus (1); }, MessageCode::updateButtonEnable },
        { "not found when the update began", { [] { return new message::DeviceNotFound(); } }, [] { return new message::UpdateStatus (1); },
          MessageCode::updateButtonDisable },
    };

    for (const auto& c : cases)
    {
        ControllerRig f;
        f.start (RunKind::interactive);
        f.send (new message::SVNUpdate (1162, 3));
        f.send (new message::DeviceFound ("Zorvy boot"));
        f.send (new message::UpdateRequest());
        f.clearRecords();

        for (const auto& make : c.duringUpdate)
            f.send (make());
        const auto codes = f.view.codes();
        // No updateButtonEnable may reach the view while the update still runs.
        EXPECT_EQ (std::count (codes.begin(), codes.end(), MessageCode::updateButtonEnable), 0) << c.what << ": no button during the update";

        f.clearRecords();
        f.send (c.verdict());
        const auto verdictCodes = f.view.codes();
        // The verdict ends with the button code, then the text, then the status. Any progress
        // comes before these three.
        ASSERT_GE (verdictCodes.size(), 3u) << c.what;
        EXPECT_EQ (verdictCodes[verdictCodes.size() - 3], c.button) << c.what;
        EXPECT_EQ (verdictCodes[verdictCodes.size() - 2], MessageCode::textMessage) << c.what;
        EXPECT_EQ (verdictCodes.back(), MessageCode::updateStatus) << c.what;
    }
}

// The pedal's new name reaches the view during an update, but it does not make the Controller pick
// a new pedal.
TEST_F (ControllerFixture, TheNameThePedalIsFoundUnderDuringAnUpdateReachesTheView)
{
    start (RunKind::interactive);
    send (new message::DeviceFound ("Zorvy boot"));
    send (new message::UpdateRequest());
    clearRecords();

    send (new message::DeviceFound ("Zorvy"));

    ASSERT_EQ (view.codes(), Codes ({ MessageCode::deviceFound }));
    EXPECT_EQ (view.at<message::DeviceFound> (0).deviceName, "Zorvy");
    EXPECT_TRUE (downloader.received.empty());
}
