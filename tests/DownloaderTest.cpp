/*
 * Runs the Downloader against three scripted parts: a LoggingController that records each message
 * posted to it, a ScriptedMidi link whose search outcomes and read-back reply the test queues, and
 * a LoggingClock that logs pauses instead of sleeping. All three write to one EventLog, so a test
 * can read the exact order of frames sent, waits, searches, progress, revisions and verdicts.
 * DownloaderRig creates a Downloader and answers its model-id request, which starts the start-up
 * search, then waits for that search's report. collect feeds an UpdateRequest and the frames as
 * the Model would, and finish waits for the transfer thread to end. The device-search thread's
 * pauses are held until the test grants a look, so the watch can be stepped one look at a time.
 */
#include "downloader/Downloader.h"
#include "message/Messages.h"
#include "support/MessageLoop.h"
#include "support/TransferCases.h"
#include "timing/Clock.h"

#include <gtest/gtest.h>

#include <deque>
#include <thread>
#include <functional>

using testing_support::runUntil;

namespace
{
// One thing the transfer did, in the order it did it.
struct Event
{
    // send, query, find and close come from the link, wait comes from the clock, and the rest from
    // messages posted to the controller.
    enum class Kind
    {
        send,
        wait,
        progress,
        svnNumber,
        status,
        close,
        find,
        query,
        nextPackageRequest,
        deviceFound,
        deviceNotFound,
        text
    };

    Kind kind;
    // Its meaning depends on the kind: bytes sent, milliseconds waited, bar fraction, revision
    // number, status code, polls allowed, or the search value of a DeviceNotFound.
    double value = 0.0;
};

using Kind = Event::Kind;
constexpr auto interactive = protocol::RunKind::interactive;
constexpr auto automatic = protocol::RunKind::automatic;

// The Downloader's threads and the test thread add events at the same time, so every access takes
// the lock. snapshot returns a copy that can be read without holding it.
class EventLog
{
public:
    void add (Kind kind, double value = 0.0)
    {
        const juce::ScopedLock lock (mutex);
        events.push_back ({ kind, value });
    }

    std::vector<Event> snapshot() const
    {
        const juce::ScopedLock lock (mutex);
        return events;
    }

private:
    juce::CriticalSection mutex;
    std::vector<Event> events;
};

// Logs every message posted to it, at the moment it is posted, so that the
// messages interleave exactly with the waits and the link's calls.
class LoggingController : public controller::ControllerIF
{
public:
    explicit LoggingController (EventLog& logToUse) : log (logToUse) {}

    // The Ptr holds the posted message and releases it when post returns. A switch on the code
    // records the fields each kind carries.
    void post (message::BaseMessage* m) override
    {
        juce::Message::Ptr owner (m);
        switch (m->getCode())
        {
            case message::MessageCode::progressUpdate:
                log.add (Kind::progress, static_cast<message::ProgressUpdate&> (*m).progress);
                break;
            case message::MessageCode::svnUpdate:
                log.add (Kind::svnNumber, static_cast<message::SVNUpdate&> (*m).svnNumber);
                // The Downloader's read-back always reports its revision as source 2.
                EXPECT_EQ (static_cast<message::SVNUpdate&> (*m).source, 2);
                break;
            case message::MessageCode::updateStatus:
                log.add (Kind::status, static_cast<message::UpdateStatus&> (*m).status);
                break;
            case message::MessageCode::nextPackageRequest: log.add (Kind::nextPackageRequest); break;
            case message::MessageCode::deviceFound:        log.add (Kind::deviceFound); break;
            case message::MessageCode::deviceNotFound:
                // The enum is stored as a number, so expectations write it as 0 or 1.
                log.add (Kind::deviceNotFound, static_cast<double> (static_cast<message::DeviceNotFound&> (*m).search));
                break;
            case message::MessageCode::textMessage:
                log.add (Kind::text);
                lastText = static_cast<message::TextMessage&> (*m).text;
                break;
            case message::MessageCode::deviceList:
            {
                // Kept apart, as the time left below.
                const juce::ScopedLock lock (underWayLock);
                deviceListsPosted.push_back (static_cast<message::DeviceList&> (*m).deviceNames);
                break;
            }
            case message::MessageCode::updateUnderWay:
            {
                // Kept apart: the log holds the transfer's exact course.
                const auto& underWay = static_cast<message::UpdateUnderWay&> (*m);
                const juce::ScopedLock lock (underWayLock);
                underWayPosted.emplace_back (underWay.part, underWay.secondsLeft);
                break;
            }
            // Any code not listed above fails the test. The fall-through to onPost still happens
            // afterwards.
            default: ADD_FAILURE() << "unexpected message " << m->type;
        }

        // onPost runs after logging, so a test that blocks inside it holds the posting thread with
        // the message already in the log.
        if (onPost)
            onPost (*m);
    }

    // Runs on the posting thread, after the message was logged.
    std::function<void (const message::BaseMessage&)> onPost;
    juce::String lastText;

    // Returns a copy taken under the lock, because the transfer thread may still be appending.
    std::vector<std::pair<message::UpdateUnderWay::Part, int>> underWay() const
    {
        const juce::ScopedLock lock (underWayLock);
        return underWayPosted;
    }

    std::vector<juce::StringArray> deviceLists() const
    {
        const juce::ScopedLock lock (underWayLock);
        return deviceListsPosted;
    }

    // Nothing is ever queued to this controller in these tests. The Downloader only posts to it.
    void processMessage (const message::BaseMessage&) override {}

private:
    EventLog& log;
    juce::CriticalSection underWayLock;
    std::vector<std::pair<message::UpdateUnderWay::Part, int>> underWayPosted;
    std::vector<juce::StringArray> deviceListsPosted;
};

// A link whose answers the test scripts.
class ScriptedMidi : public midi::MidiIf
{
public:
    explicit ScriptedMidi (EventLog& logToUse) : log (logToUse) {}

    // The find is logged before onFind runs, so a blocking onFind still leaves its search visible.
    // The next queued outcome is taken, noneAnswered once the queue is empty, and the link counts
    // as open only when that outcome is taken.
    core::SearchOutcome findDevice (int, const core::PedalScope& scope) override
    {
        log.add (Kind::find);
        if (onFind)
            onFind();

        const juce::ScopedLock lock (mutex);
        scopes.push_back (scope);
        const auto outcome = findAnswers.empty() ? core::SearchOutcome::noneAnswered : findAnswers.front();
        if (! findAnswers.empty())
            findAnswers.pop_front();
        open = outcome == core::SearchOutcome::taken;
        return outcome;
    }

    // The pedal, and the others that the test has put beside it. The pedal
    // keeps its ports whatever its name; the others are known by their name
    // with "id " before it.
    std::vector<core::Pedal> getAnsweringPedals() override
    {
        const juce::ScopedLock lock (mutex);
        std::vector<core::Pedal> answering;
        // The pedal answers only while the link is open. The pedals beside it always answer.
        if (open)
            answering.push_back ({ nameOfPedal.toStdString(), pedalIdentity, {} });
        for (const auto& name : otherPedals)
            answering.push_back (pedalNamed (name));
        return answering;
    }

    // For example, "Zorvy boot 2" gives "id Zorvy boot 2", the preferred identity checked after a
    // DeviceSelection.
    static std::string identityOf (const juce::String& name)
    {
        return "id " + name.toStdString();
    }

    std::string getLinkedIdentity() override
    {
        const juce::ScopedLock lock (mutex);
        // An empty identity is returned whenever no search has opened the link, or after close.
        return open ? pedalIdentity : std::string();
    }

    void putBeside (const juce::StringArray& names)
    {
        const juce::ScopedLock lock (mutex);
        otherPedals = names;
    }

    std::vector<core::PedalScope> getScopes()
    {
        const juce::ScopedLock lock (mutex);
        return scopes;
    }

    juce::StringArray listPorts() override
    {
        const juce::ScopedLock lock (mutex);
        return ports;
    }

    void showPorts (const juce::StringArray& names)
    {
        const juce::ScopedLock lock (mutex);
        ports = names;
    }

    void close() override
    {
        log.add (Kind::close);
        const juce::ScopedLock lock (mutex);
        open = false;
    }

    // Empty while no pair is open, as the real link.
    void getDeviceName (juce::String& name) override
    {
        const juce::ScopedLock lock (mutex);
        name = open ? nameOfPedal : "";
    }

    void answerAs (const juce::String& name)
    {
        const juce::ScopedLock lock (mutex);
        nameOfPedal = name;
    }

    // Logs the number of polls as the event value and checks the request against svnQuery. Without
    // a scripted reply it reports failure and leaves the reply untouched.
    bool sendAndWait (const juce::Array<juce::uint8>& request, juce::Array<juce::uint8>& reply, int polls) override
    {
        log.add (Kind::query, polls);
        EXPECT_EQ (request, svnQuery);
        const juce::ScopedLock lock (mutex);
        if (! svnReply.has_value())
            return false;

        reply = *svnReply;
        return true;
    }

    // Logs the frame's size in bytes and always reports success.
    bool send (const juce::Array<juce::uint8>& bytes) override
    {
        log.add (Kind::send, bytes.size());
        return true;
    }

    // Replaces the whole queue of outcomes. true means taken and false means noneAnswered, with
    // one entry used for each findDevice in order.
    void answerFinds (std::initializer_list<bool> answers)
    {
        std::vector<core::SearchOutcome> outcomes;
        for (const auto taken : answers)
            outcomes.push_back (taken ? core::SearchOutcome::taken : core::SearchOutcome::noneAnswered);
        answerFindsWith (outcomes);
    }

    void answerFindsWith (const std::vector<core::SearchOutcome>& outcomes)
    {
        const juce::ScopedLock lock (mutex);
        findAnswers.assign (outcomes.begin(), outcomes.end());
    }

    void replyWith (std::optional<juce::Array<juce::uint8>> reply)
    {
        const juce::ScopedLock lock (mutex);
        svnReply = std::move (reply);
    }

    juce::String describeMissingSystem() override
    {
        return missingSystem;
    }

    // Runs on the searching thread, before the queued outcome is taken.
    std::function<void()> onFind;
    juce::String missingSystem;
    static constexpr const char* pedalIdentity = "id pedal";
    const juce::Array<juce::uint8> svnQuery { 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x03 }; // SVN number query, model 1B

private:
    static core::Pedal pedalNamed (const juce::String& name)
    {
        return { name.toStdString(), identityOf (name), {} };
    }

    EventLog& log;
    juce::CriticalSection mutex;
    std::deque<core::SearchOutcome> findAnswers;
    juce::StringArray ports;
    juce::StringArray otherPedals;
    std::vector<core::PedalScope> scopes;
    // Set only by a taken search and cleared by close. It decides the name, identity and answering
    // list the link reports.
    bool open = false;
    // Starts in boot mode. answerAs renames the pedal, for example to "Zorvy" for normal mode.
    juce::String nameOfPedal { "Zorvy boot" };
    std::optional<juce::Array<juce::uint8>> svnReply;
};

// Time that passes at once: every pause is logged instead of slept, and a
// test can act at any of them. The Downloader's threads never wait for work.
// The watch's pauses are the exception: each one lasts until the test lets
// the watch look once more, and they are noted apart from the log.
class LoggingClock : public timing::Clock
{
public:
    explicit LoggingClock (EventLog& logToUse) : log (logToUse) {}

    // Time moves on only by the pauses taken, never by wall time.
    double now() override { return elapsedMs.load(); }

    // Pauses on the thread named "Device search" are held by holdWatch. Any other pause is logged
    // and moves the clock on at once. It returns false once the thread has been asked to exit, so
    // a stop request set inside onPause ends the wait at once.
    bool pause (int milliseconds) override
    {
        if (auto* thread = juce::Thread::getCurrentThread(); thread != nullptr && thread->getThreadName() == "Device search")
            return holdWatch (*thread, milliseconds);

        log.add (Kind::wait, milliseconds);
        elapsedMs.store (elapsedMs.load() + milliseconds);
        auto* thread = juce::Thread::getCurrentThread();
        if (onPause)
            onPause (*thread, milliseconds);
        return ! thread->threadShouldExit();
    }

    // No thread ever waits for work, so these do nothing.
    void waitUntil (juce::Thread&, double) override {}
    void wake (juce::Thread&) override {}
    void threadStarting() override {}
    void threadEnding() override {}

    std::function<void (juce::Thread&, int)> onPause;

    // Lets the watch end its pause and look; then waits until it has looked
    // and paused again, or ended.
    bool letWatchLook (const std::function<bool()>& watchEnded = [] { return false; })
    {
        if (! runUntil ([&] { return watchHeld.load(); }, 10000))
            return false;

        const auto pausesBefore = watchPauses().size();
        ++looksAllowed;
        return runUntil ([&] { return watchPauses().size() > pausesBefore || (looksAllowed == 0 && watchEnded()); }, 10000);
    }

    std::vector<int> watchPauses() const
    {
        const juce::ScopedLock lock (watchLock);
        return watchPauseLengths;
    }

private:
    // Records the pause length first, so watchPauses counts the pauses the watch entered. The
    // compare_exchange uses each grant only once, and a release moves the clock on by the full
    // pause.
    bool holdWatch (juce::Thread& thread, int milliseconds)
    {
        {
            const juce::ScopedLock lock (watchLock);
            watchPauseLengths.push_back (milliseconds);
        }

        watchHeld = true;
        while (! thread.threadShouldExit())
        {
            if (int allowed = looksAllowed.load(); allowed > 0 && looksAllowed.compare_exchange_strong (allowed, allowed - 1))
            {
                watchHeld = false;
                elapsedMs.store (elapsedMs.load() + milliseconds);
                return true;
            }
            // Polls every millisecond until a grant or an exit request comes. An exit request
            // makes the pause return false.
            thread.wait (1);
        }
        watchHeld = false;
        return false;
    }

    EventLog& log;
    juce::CriticalSection watchLock;
    std::vector<int> watchPauseLengths;
    // Grants given by letWatchLook and not yet used by the watch.
    std::atomic<int> looksAllowed { 0 };
    std::atomic<bool> watchHeld { false };
    std::atomic<double> elapsedMs { 0.0 };
};

// Reply data of one frame: header, command byte 02, payload 40 0A 04 00 00,
// which unpacks to 8A 04 00 00, revision 1162.
const juce::Array<juce::uint8> reply1162 { 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x02, 0x40, 0x0a, 0x04, 0x00, 0x00 };

constexpr int frameCount = 371;

// The progress plan for 371 frames: the pause after the opening frame takes
// the bar to 0.1 in steps of 0.0025; the data frames take it on to exactly
// 0.6 in equal steps of 0.5 / 371, the first landing at 0.6 - 369 * 0.5 / 371.
constexpr double progressAfterPause = 0.1;
constexpr double progressAfterFirstDataFrame = 0.10269541778975742;
constexpr double progressPerDataFrame = 0.0013477088948787062;
// Worked example: 0.10269541778975742 + 369 × 0.0013477088948787062 = 0.6, the value after frame
// 370, the last one.
constexpr double progressAfterLastFrame = 0.6;

// With 371 frames, indices 0 and 370 are 9 bytes long and all the others 599.
int frameSize (int index)
{
    return index == 0 || index == frameCount - 1 ? 9 : 599;
}

struct DownloaderRig
{
    // The pedal wait is set before the model id arrives, because that message starts the search.
    // Counting reports first means a second Downloader in the same rig waits for its own report.
    std::unique_ptr<downloader::Downloader> makeDownloader (protocol::RunKind run, int pedalWaitMs = 0)
    {
        auto result = std::make_unique<downloader::Downloader> (&controller, &midi, run, clock);
        result->setPedalWait (pedalWaitMs);
        const auto reportsBefore = searchReports();
        result->processMessage (message::ModelIdResponse (0x1b));
        EXPECT_TRUE (runUntil ([&] { return searchReports() > reportsBefore; }));
        return result;
    }

    // The DeviceFound and DeviceNotFound posted so far.
    long searchReports() const
    {
        const auto events = log.snapshot();
        return std::count_if (events.begin(), events.end(), [] (const Event& e) { return e.kind == Kind::deviceFound || e.kind == Kind::deviceNotFound; });
    }

    // Feeds the whole image as the Model would answer, which starts the thread.
    static void collect (downloader::Downloader& downloader, int count = frameCount)
    {
        downloader.processMessage (message::UpdateRequest());
        for (int i = 0; i < count; ++i)
        {
            juce::Array<juce::uint8> frame;
            frame.insertMultiple (0, 0x00, frameSize (i));
            downloader.processMessage (message::NextPackageResponse (static_cast<juce::uint32> (i), count, frame));
        }
        downloader.processMessage (message::NextPackageResponse (count, count, {}));
    }

    // Waits up to 10 s. The ASSERT returns only from finish, while the test goes on with the
    // failure recorded.
    static void finish (downloader::Downloader& downloader)
    {
        ASSERT_TRUE (runUntil ([&] { return ! downloader.isThreadRunning(); }, 10000));
    }

    // The events logged since `from` events.
    std::vector<Event> eventsSince (size_t from) const
    {
        const auto events = log.snapshot();
        return { events.begin() + static_cast<long> (from), events.end() };
    }

    // The events from the first frame sent on, without the collection.
    std::vector<Event> transfer() const
    {
        // If nothing was sent, first is end and the result is empty.
        auto events = log.snapshot();
        const auto first = std::find_if (events.begin(), events.end(), [] (const Event& e) { return e.kind == Kind::send; });
        // The vector returned copies the range; nothing points into `events`.
        // cppcheck-suppress returnDanglingLifetime
        return { first, events.end() };
    }

    // Declared first, because the three parts below keep a reference to it.
    EventLog log;
    LoggingController controller { log };
    ScriptedMidi midi { log };
    LoggingClock clock { log };
};

struct DownloaderFixture : ::testing::Test, DownloaderRig
{
};

// Checks a run of events against (kind, value) pairs; values within 1e-9.
void expectEvents (const std::vector<Event>& events, size_t from, const std::vector<Event>& expected)
{
    ASSERT_GE (events.size(), from + expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (events[from + i].kind, expected[i].kind) << "event " << from + i;
        EXPECT_NEAR (events[from + i].value, expected[i].value, 1e-9) << "event " << from + i;
    }
}
} // namespace

TEST_F (DownloaderFixture, StartUpSearchReportsFoundOrNotFound)
{
    // Only one outcome is queued. The first Downloader's search takes it, and the second one's
    // search finds the queue empty and reports not found.
    midi.answerFinds ({ true });
    makeDownloader (interactive);
    makeDownloader (interactive);

    expectEvents (log.snapshot(), 0, { { Kind::find }, { Kind::deviceFound }, { Kind::find }, { Kind::deviceNotFound } });
}

TEST_F (DownloaderFixture, StartUpSearchSaysFirstWhatIsMissingWithoutAMidiSystem)
{
    midi.missingSystem = "no MIDI system found: is the snd-seq kernel module loaded?";
    makeDownloader (interactive);

    // Without a MIDI system, the explanation is posted as text before the first search.
    expectEvents (log.snapshot(), 0, { { Kind::text }, { Kind::find }, { Kind::deviceNotFound } });
    EXPECT_EQ (controller.lastText, midi.missingSystem);
}

const juce::StringArray pedalInBootMode { "in Zorvy boot", "out Zorvy boot" };
const juce::StringArray pedalInNormalMode { "in Zorvy", "out Zorvy" };

TEST_F (DownloaderFixture, WatchSearchesAgainOnlyWhenTheListOfPortsChanges)
{
    struct Look
    {
        const char* what;
        juce::StringArray ports;
        bool pedalAnswers;
        std::vector<Event> expected;
    };
    // A search is expected only when the list of ports differs from the one the watch saw last.
    // Same ports, even with a pedal present, bring no search.
    const Look looks[] = {
        { "nothing changed", {}, false, {} },
        { "pedal plugged in", pedalInBootMode, true, { { Kind::find }, { Kind::deviceFound } } },
        { "pedal idle: not pinged", pedalInBootMode, true, {} },
        { "pedal unplugged", {}, false, { { Kind::find }, { Kind::deviceNotFound, 0 } } },
        { "back in normal mode", pedalInNormalMode, true, { { Kind::find }, { Kind::deviceFound } } },
    };

    const auto downloader = makeDownloader (interactive);
    for (const auto& look : looks)
    {
        const auto before = log.snapshot().size();
        midi.showPorts (look.ports);
        midi.answerFinds ({ look.pedalAnswers });
        ASSERT_TRUE (clock.letWatchLook()) << look.what;
        expectEvents (eventsSince (before), 0, look.expected);
        EXPECT_EQ (eventsSince (before).size(), look.expected.size()) << look.what;
    }

    // One pause per look, plus the one the watch is held in after the last look, each
    // watchIntervalMs long.
    const std::vector<int> everySecond (std::size (looks) + 1, downloader::Downloader::watchIntervalMs);
    EXPECT_EQ (clock.watchPauses(), everySecond);
}

// A pedal chosen by the user is searched for at once: the test lets the
// watch take no look. While an update is under way the choice changes nothing.
TEST_F (DownloaderFixture, ChosenPedalIsSearchedForAtOnceButNotDuringAnUpdate)
{
    midi.answerFinds ({ true, true });
    midi.putBeside ({ "Zorvy boot 2" });
    const auto downloader = makeDownloader (interactive);

    const auto before = log.snapshot().size();
    downloader->processMessage (message::DeviceSelection ("Zorvy boot 2"));
    // The second queued outcome answers the search made for the selection.
    ASSERT_TRUE (runUntil ([&] { return searchReports() == 2; }));
    expectEvents (eventsSince (before), 0, { { Kind::find }, { Kind::deviceFound } });
    EXPECT_EQ (midi.getScopes().back().preferredIdentity, "id Zorvy boot 2");

    downloader->processMessage (message::UpdateRequest());
    downloader->processMessage (message::DeviceSelection ("Zorvy"));
    // Waits half a second for a third search and expects none to come.
    EXPECT_FALSE (runUntil ([&] { return midi.getScopes().size() > 2; }, 500)) << "a search during the update";
}

// What each search offers to choose from, and which pedals it may take.
TEST_F (DownloaderFixture, SearchesOfferThePedalsTheCommandLineAllows)
{
    struct Case
    {
        const char* what;
        juce::String onlyDevice;
        bool found;
        juce::StringArray offered;
    };
    // An empty onlyDevice offers every pedal that answered. A name offers only that pedal, or
    // nothing if it does not answer.
    const Case cases[] = {
        { "any pedal", "", true, { "Zorvy boot", "Zorvy" } },
        { "the one named", "Zorvy boot", true, { "Zorvy boot" } },
        { "the one named does not answer", "Zorvy boot 2", false, {} },
    };

    for (const auto& c : cases)
    {
        DownloaderRig f;
        f.midi.putBeside ({ "Zorvy" });
        f.midi.answerFinds ({ c.found });
        downloader::Downloader downloader (&f.controller, &f.midi, interactive, f.clock);
        downloader.lookOnlyAt (c.onlyDevice);
        downloader.processMessage (message::ModelIdResponse (0x1b));
        ASSERT_TRUE (runUntil ([&] { return f.searchReports() == 1; })) << c.what;

        EXPECT_EQ (f.midi.getScopes().at (0).onlyName, c.onlyDevice.toStdString()) << c.what;
        EXPECT_EQ (f.controller.deviceLists(), std::vector<juce::StringArray> { c.offered }) << c.what;
    }
}

// The pedal comes back from its restart under a new name; the pedals that
// answered beside it before are never taken for it.
TEST_F (DownloaderFixture, RestartedPedalIsNeverTakenFromThePedalsBesideIt)
{
    midi.putBeside ({ "Zorvy", "Zorvy (2)" });
    midi.answerFinds ({ true, true });
    midi.replyWith (reply1162);
    const auto downloader = makeDownloader (automatic);

    // The single transfer ends in one reconnect search, which gives the second scope.
    collect (*downloader, 3);
    finish (*downloader);

    const auto scopes = midi.getScopes();
    ASSERT_EQ (scopes.size(), 2u);
    EXPECT_TRUE (scopes[0].pedalsBeside.empty());
    EXPECT_FALSE (scopes[0].afterRestart);
    // After the restart, the identities of the pedals that answered before are listed as beside
    // it.
    EXPECT_EQ (scopes[1].pedalsBeside, (std::vector<std::string> { "id Zorvy", "id Zorvy (2)" }));
    EXPECT_TRUE (scopes[1].afterRestart);
}

TEST (DownloaderWatch, AutomaticRunWaitsForAPedalUntilItsWaitIsOver)
{
    struct Case
    {
        const char* what;
        int waitMs;
        int looks;
        int pedalAtLook; // 0: it never comes
        std::vector<Event> expected;
        std::vector<int> pauses;
    };
    // With a 2500 ms wait, the watch looks after 1000, 1000 and a shortened 500 ms, then searches
    // once more and gives up. A pedal that appears at the second look stops that count, and the
    // watch keeps its 1000 ms pauses.
    const Case cases[] = {
        { "no wait: one search", 0, 0, 0, { { Kind::find }, { Kind::deviceNotFound, 1 } }, {} },
        { "never comes: searched once more at the end", 2500, 3, 0,
          { { Kind::find }, { Kind::deviceNotFound, 0 }, { Kind::find }, { Kind::deviceNotFound, 1 } }, { 1000, 1000, 500 } },
        { "plugged in during the wait: no giving up after it", 2500, 4, 2,
          { { Kind::find }, { Kind::deviceNotFound, 0 }, { Kind::find }, { Kind::deviceFound } }, { 1000, 1000, 1000, 1000, 1000 } },
    };

    for (const auto& c : cases)
    {
        DownloaderRig f;
        auto downloader = f.makeDownloader (automatic, c.waitMs);
        for (int look = 1; look <= c.looks; ++look)
        {
            if (look == c.pedalAtLook)
            {
                f.midi.showPorts (pedalInBootMode);
                f.midi.answerFinds ({ true });
            }
            // The watch counts as ended once the log holds as many events as the case expects, so
            // the final look needs no further pause.
            ASSERT_TRUE (f.clock.letWatchLook ([&] { return f.log.snapshot().size() == c.expected.size(); })) << c.what;
        }

        expectEvents (f.log.snapshot(), 0, c.expected);
        EXPECT_EQ (f.log.snapshot().size(), c.expected.size()) << c.what;
        EXPECT_EQ (f.clock.watchPauses(), c.pauses) << c.what;
    }
}

TEST (DownloaderWatch, TransferTakesTheLinkFromTheWatchAndAnInteractiveRunHandsItBack)
{
    for (const auto run : { interactive, automatic })
    {
        DownloaderRig f;
        f.midi.showPorts (pedalInBootMode);
        f.midi.answerFinds ({ true, true });
        f.midi.replyWith (reply1162);
        auto downloader = f.makeDownloader (run);
        // The watch has started its first pause before the transfer begins.
        ASSERT_TRUE (runUntil ([&] { return f.clock.watchPauses().size() == 1; }));

        DownloaderRig::collect (*downloader, 3);
        DownloaderRig::finish (*downloader);

        if (run == automatic)
        {
            EXPECT_EQ (f.clock.watchPauses().size(), 1u) << "an automatic run is over with its verdict";
            continue;
        }

        // Only the interactive run restarts the watch, which shows up as a second pause.
        ASSERT_TRUE (runUntil ([&] { return f.clock.watchPauses().size() == 2; }));
        const auto before = f.log.snapshot().size();
        f.midi.showPorts ({});
        ASSERT_TRUE (f.clock.letWatchLook());
        expectEvents (f.eventsSince (before), 0, { { Kind::find }, { Kind::deviceNotFound, 0 } });
    }
}

TEST_F (DownloaderFixture, StartUpSearchRunsOffTheMessageThread)
{
    juce::WaitableEvent searchMayEnd;
    std::atomic<bool> searching { false };
    std::atomic<bool> onMessageThread { true };
    midi.answerFinds ({ true });
    // Blocks the search until the test signals, and records on which thread the search runs.
    midi.onFind = [&] {
        onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
        searching = true;
        searchMayEnd.wait (5000);
    };

    downloader::Downloader downloader (&controller, &midi, interactive, clock);
    downloader.processMessage (message::ModelIdResponse (0x1b));

    ASSERT_TRUE (runUntil ([&] { return searching.load(); }));
    EXPECT_FALSE (onMessageThread);
    EXPECT_EQ (searchReports(), 0) << "the answer comes when the search ends";
    searchMayEnd.signal();
    EXPECT_TRUE (runUntil ([&] { return searchReports() == 1; }));
    expectEvents (log.snapshot(), 0, { { Kind::find }, { Kind::deviceFound } });
}

TEST_F (DownloaderFixture, UpdateRequestStopsARunningSearchAndSendsNothingWhenNoPedalWasShown)
{
    // The start-up search holds the link, as the real one does while it waits
    // for answers, until a stop request. It reports nothing then, so no pedal
    // was shown: the transfer takes none, though one would answer now.
    juce::WaitableEvent searching;
    midi.answerFinds ({ false, true });
    midi.replyWith (reply1162);
    std::atomic<int> finds { 0 };
    // Only the first search blocks, and it gives way to a stop request. Later searches return at
    // once.
    midi.onFind = [&] {
        if (finds++ > 0)
            return;
        searching.signal();
        while (! juce::Thread::currentThreadShouldExit())
            juce::Thread::sleep (1);
    };

    downloader::Downloader downloader (&controller, &midi, interactive, clock);
    downloader.processMessage (message::ModelIdResponse (0x1b));
    ASSERT_TRUE (searching.wait (5000));
    // The expected log: the blocked search, three next-package requests for two frames, and status
    // 3 with nothing sent.
    collect (downloader, 2);
    finish (downloader);

    expectEvents (log.snapshot(), 0, { { Kind::find }, { Kind::nextPackageRequest }, { Kind::nextPackageRequest }, { Kind::nextPackageRequest },
                                       { Kind::status, 3 } });
}

TEST_F (DownloaderFixture, StoppedStartUpSearchPostsNothing)
{
    // A link that, like the real one, gives way to a stop request.
    midi.onFind = [] {
        while (! juce::Thread::currentThreadShouldExit())
            juce::Thread::sleep (1);
    };

    {
        downloader::Downloader downloader (&controller, &midi, interactive, clock);
        downloader.processMessage (message::ModelIdResponse (0x1b));
        // The Downloader is destroyed at the end of this block, after the search has been asked to
        // stop.
        ASSERT_TRUE (runUntil ([&] { return ! log.snapshot().empty(); }));
        downloader.stopSearch();
    }

    expectEvents (log.snapshot(), 0, { { Kind::find } });
    EXPECT_EQ (log.snapshot().size(), 1u);
}

TEST_F (DownloaderFixture, CollectionAsksForOneFrameAtATimeUntilTheImageIsExhausted)
{
    midi.answerFinds ({ true, true });
    midi.replyWith (reply1162);
    auto downloader = makeDownloader (automatic);
    collect (*downloader, 3);
    finish (*downloader);

    const auto events = log.snapshot();
    const auto requests = std::count_if (events.begin(), events.end(), [] (const Event& e) { return e.kind == Kind::nextPackageRequest; });
    // Three frames give four requests: one after the UpdateRequest and one after each frame.
    EXPECT_EQ (requests, 4) << "one after the UpdateRequest and one after each frame";
}

TEST_F (DownloaderFixture, InteractiveTransferPausesFortyStepsThenSendsEveryFrameFiftyMillisecondsApart)
{
    midi.answerFinds ({ true, true });
    midi.replyWith (reply1162);
    auto downloader = makeDownloader (interactive);
    collect (*downloader);
    finish (*downloader);
    const auto events = transfer();

    expectEvents (events, 0, { { Kind::send, 9 } });
    // Events 1 to 80 alternate progress and a 500 ms wait. The 40th progress, at index 79, reaches
    // 0.0025 × 40 = 0.1.
    for (int step = 1; step <= 40; ++step)
        expectEvents (events, static_cast<size_t> (2 * step - 1), { { Kind::progress, step * 0.0025 }, { Kind::wait, 500 } });
    EXPECT_NEAR (events[79].value, progressAfterPause, 1e-9);

    size_t at = 81;
    // From index 81, each data frame adds three events: the send, the progress and a 50 ms gap.
    // 370 data frames end with at = 81 + 370 × 3 = 1191.
    for (int frame = 1; frame < frameCount; ++frame, at += 3)
    {
        expectEvents (events, at, { { Kind::send, static_cast<double> (frameSize (frame)) },
                                    { Kind::progress, progressAfterFirstDataFrame + (frame - 1) * progressPerDataFrame },
                                    { Kind::wait, 50 } });
    }

    EXPECT_EQ (events[at - 2].value, progressAfterLastFrame) << "exactly 0.6 after the last frame";
    // The pedal found again is reported, under the name it answers to now.
    expectEvents (events, at, { { Kind::wait, 2500 }, { Kind::close }, { Kind::find }, { Kind::deviceFound }, { Kind::query, 20 }, { Kind::svnNumber, 1162 } });
    EXPECT_EQ (events.size(), at + 6);
}

TEST_F (DownloaderFixture, AutomaticTransferHasNoPauseAndFortyMillisecondGaps)
{
    midi.answerFinds ({ true, true });
    midi.replyWith (reply1162);
    auto downloader = makeDownloader (automatic);
    collect (*downloader);
    finish (*downloader);
    const auto events = transfer();

    // No ProgressUpdate before the second frame.
    expectEvents (events, 0, { { Kind::send, 9 }, { Kind::send, 599 }, { Kind::progress, progressAfterFirstDataFrame }, { Kind::wait, 40 } });
    // One 40 ms gap follows each of the 370 data frames. The 9-byte opening frame is followed by
    // no gap.
    const auto waits = std::count_if (events.begin(), events.end(), [] (const Event& e) { return e.kind == Kind::wait && e.value == 40; });
    EXPECT_EQ (waits, frameCount - 1);
}

// The user is told how long to keep the pedal connected: the time left by
// plan, in whole seconds rounded up, once per second and once per part. By
// plan, 40 pauses of 500 ms, 370 frames each followed by its gap, then 2.5 s
// and a look of 300 ms for the restart; after a failed attempt to reconnect,
// 2.8 s for each attempt left.
TEST (DownloaderTimeLeft, CountsDownByThePlanOfEachKindOfRun)
{
    using Part = message::UpdateUnderWay::Part;
    // From the plan, interactive runs 40 × 0.5 + 370 × 0.05 + 2.5 + 0.3 = 41.3 s, rounded up to
    // 42. Automatic runs 370 × 0.04 + 2.8 = 17.6 s, rounded up to 18. Counting down ends at 3
    // seconds of sending, followed by 3 seconds of restart.
    const auto countdown = [] (int from, int to) {
        std::vector<std::pair<Part, int>> seconds;
        for (int s = from; s >= to; --s)
            seconds.emplace_back (Part::sending, s);
        seconds.emplace_back (Part::restarting, 3);
        return seconds;
    };
    // After each failed attempt the time left is recomputed. With 7 attempts left, 7 × 2.8 = 19.6
    // rounds up to 20, and with 6 left, 16.8 rounds up to 17, down to 2.8, which rounds up to 3.
    auto neverBack = countdown (18, 3);
    for (const int s : { 20, 17, 14, 12, 9, 6, 3 })
        neverBack.emplace_back (Part::restarting, s);

    struct Case
    {
        const char* what;
        protocol::RunKind run;
        bool pedalComesBack;
        std::vector<std::pair<Part, int>> expected;
    };
    const Case cases[] = {
        { "interactive: 20 s of pauses, 370 gaps of 50 ms, the restart", interactive, true, countdown (42, 3) },
        { "automatic: 370 gaps of 40 ms, the restart", automatic, true, countdown (18, 3) },
        { "the pedal never comes back: seven more attempts", automatic, false, neverBack },
    };

    for (const auto& c : cases)
    {
        DownloaderRig f;
        // Two outcomes let the pedal come back at the first reconnect. One outcome leaves every
        // reconnect search unanswered.
        if (c.pedalComesBack)
            f.midi.answerFinds ({ true, true });
        else
            f.midi.answerFinds ({ true });
        f.midi.replyWith (reply1162);
        auto downloader = f.makeDownloader (c.run);
        DownloaderRig::collect (*downloader);
        DownloaderRig::finish (*downloader);

        EXPECT_EQ (f.controller.underWay(), c.expected) << c.what;
    }
}

TEST_F (DownloaderFixture, PedalThatNeverComesBackFailsAfterEightAttempts)
{
    midi.answerFinds ({ true });
    auto downloader = makeDownloader (automatic);
    collect (*downloader);
    finish (*downloader);
    const auto events = log.snapshot();

    // The first 2500 ms wait starts the reconnect attempts.
    const auto reconnectStart = std::find_if (events.begin(), events.end(), [] (const Event& e) { return e.kind == Kind::wait && e.value == 2500; });
    ASSERT_NE (reconnectStart, events.end());
    const size_t at = static_cast<size_t> (reconnectStart - events.begin());
    const double afterAttempt[] = { 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95 };
    // Each failed attempt adds four events and raises the bar by 0.05, from 0.65 to 0.95.
    for (size_t attempt = 0; attempt < 7; ++attempt)
        expectEvents (events, at + attempt * 4, { { Kind::wait, 2500 }, { Kind::close }, { Kind::find }, { Kind::progress, afterAttempt[attempt] } });

    // Gone for good: no progress, which would fill the bar of a failed
    // update; shown as not found, then the failure.
    expectEvents (events, at + 28, { { Kind::wait, 2500 }, { Kind::close }, { Kind::find }, { Kind::deviceNotFound, 1 }, { Kind::status, 1 } });
    EXPECT_EQ (events.size(), at + 33);
}

// An image without frames: its collection ends at once, and the pedal in boot
// mode is sent nothing at all.
TEST_F (DownloaderFixture, ImageWithoutFramesSendsNothingAndFails)
{
    midi.answerFinds ({ true });
    auto downloader = makeDownloader (automatic);
    const auto from = log.snapshot().size();
    // A count of 0 sends the UpdateRequest and then, at once, the response with index 0 of 0
    // frames.
    collect (*downloader, 0);
    finish (*downloader);

    const auto events = eventsSince (from);
    EXPECT_TRUE (std::none_of (events.begin(), events.end(), [] (const Event& e) { return e.kind == Kind::send; }));
    ASSERT_FALSE (events.empty());
    EXPECT_EQ (events.back().kind, Kind::status);
    EXPECT_EQ (events.back().value, 1);
}

TEST_F (DownloaderFixture, ReadBackFailuresEndWithStatusOne)
{
    const struct
    {
        const char* what;
        std::optional<juce::Array<juce::uint8>> reply;
    } cases[] = {
        { "no reply", std::nullopt },
        { "reply too short for a revision", juce::Array<juce::uint8> { 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x02, 0x40, 0x0a, 0x04 } },
    };

    for (const auto& c : cases)
    {
        DownloaderRig f;
        f.midi.answerFinds ({ true, true });
        f.midi.replyWith (c.reply);
        auto downloader = f.makeDownloader (automatic);
        collect (*downloader, 3);
        finish (*downloader);

        const auto events = f.log.snapshot();
        // The read-back is given 20 polls, and it ends in status 1 whether the reply is missing or
        // too short.
        expectEvents (events, events.size() - 2, { { Kind::query, 20 }, { Kind::status, 1 } });
    }
}

TEST_F (DownloaderFixture, ExhaustedImageWhileTheThreadRunsStartsNoSecondTransfer)
{
    midi.answerFinds ({ true });
    auto downloader = makeDownloader (automatic);
    // Manual reset, so once signalled it stays open and every later pause passes straight through.
    juce::WaitableEvent transferMayGoOn (true);
    clock.onPause = [&] (juce::Thread&, int) { transferMayGoOn.wait (5000); };
    collect (*downloader, 3);
    // The extra response arrives while the transfer thread is held at its first pause.
    downloader->processMessage (message::NextPackageResponse (3, 3, {}));
    transferMayGoOn.signal();
    finish (*downloader);

    const auto events = transfer();
    EXPECT_EQ (std::count_if (events.begin(), events.end(), [] (const Event& e) { return e.kind == Kind::send; }), 3);
    // The start-up search took the only answer, so all eight reconnect attempts fail, each with
    // one search.
    EXPECT_EQ (std::count_if (events.begin(), events.end(), [] (const Event& e) { return e.kind == Kind::find; }), 8)
        << "the reconnect attempts of one transfer only";
}

TEST_F (DownloaderFixture, SecondUpdateRunsTheWholeTransferAgain)
{
    // Outcomes in order: the start-up search, then the reconnect of each of the two transfers.
    midi.answerFinds ({ true, true, true });
    midi.replyWith (reply1162);
    auto downloader = makeDownloader (automatic);
    collect (*downloader, 3);
    finish (*downloader);
    collect (*downloader, 3);
    finish (*downloader);

    const auto events = log.snapshot();
    EXPECT_EQ (std::count_if (events.begin(), events.end(), [] (const Event& e) { return e.kind == Kind::send; }), 6);
    EXPECT_EQ (std::count_if (events.begin(), events.end(), [] (const Event& e) { return e.kind == Kind::svnNumber; }), 2);
}

TEST_F (DownloaderFixture, StopRequestInEachStateEndsTheThreadWithoutAFurtherMessage)
{
    const struct
    {
        const char* state;
        protocol::RunKind run;
        int stopAtPauseOf;
        bool stopInDiscovery;
    } cases[] = {
        { "pause after the first frame", interactive, 500, false },
        { "sending frames", interactive, 50, false },
        { "sending frames, automatic", automatic, 40, false },
        { "waiting before a reconnect", automatic, 2500, false },
        { "discovery inside a reconnect", automatic, -1, true },
    };

    for (const auto& c : cases)
    {
        DownloaderRig f;
        f.midi.answerFinds ({ true });
        auto downloader = f.makeDownloader (c.run);
        // Asks the thread to exit at the first pause of the given length. -1 never matches a
        // pause.
        f.clock.onPause = [stopAt = c.stopAtPauseOf] (juce::Thread& thread, int milliseconds)
        {
            if (milliseconds == stopAt)
                thread.signalThreadShouldExit();
        };
        if (c.stopInDiscovery)
            f.midi.onFind = [&] { downloader->signalThreadShouldExit(); };
        collect (*downloader, 5);
        finish (*downloader);

        const auto events = f.log.snapshot();
        const auto& last = events.back();
        if (c.stopInDiscovery)
        {
            EXPECT_EQ (last.kind, Kind::find) << c.state << ": a cut-short discovery is no failed attempt";
            continue;
        }

        // A stop in a pause ends the run on that wait, with no progress, search or status after
        // it.
        EXPECT_EQ (last.kind, Kind::wait) << c.state;
        const auto waits = std::count_if (events.begin(), events.end(), [&] (const Event& e) { return e.kind == Kind::wait && e.value == c.stopAtPauseOf; });
        EXPECT_EQ (waits, 1) << c.state << ": stopped at the first such pause";
    }
}

// After eight failed reconnect attempts the link is closed. The next update
// searches for the pedal before it sends anything.
TEST_F (DownloaderFixture, UpdateAfterFailedReconnectsSearchesBeforeSending)
{
    struct Case
    {
        const char* what;
        bool foundAgain;
        std::vector<Event> expected; // from the second update's first event on
    };
    const Case cases[] = {
        { "not found: failure at once, nothing sent", false, { { Kind::find }, { Kind::deviceNotFound, 1 }, { Kind::status, 3 } } },
        { "found: reported, then the transfer", true, { { Kind::find }, { Kind::deviceFound }, { Kind::send, 9 }, { Kind::send, 599 } } },
    };

    for (const auto& c : cases)
    {
        DownloaderRig f;
        // Outcomes in order: start-up taken, eight failed reconnects, the search before the second
        // update, then the reconnect after that update.
        f.midi.answerFinds ({ true, false, false, false, false, false, false, false, false, c.foundAgain, true });
        f.midi.replyWith (reply1162);
        auto downloader = f.makeDownloader (automatic);
        collect (*downloader, 3);
        finish (*downloader);
        const auto firstUpdate = f.log.snapshot().size();

        collect (*downloader, 3);
        finish (*downloader);

        auto events = f.log.snapshot();
        events.erase (events.begin(), events.begin() + static_cast<long> (firstUpdate));
        events.erase (std::remove_if (events.begin(), events.end(), [] (const Event& e) { return e.kind == Kind::nextPackageRequest; }), events.end());
        expectEvents (events, 0, c.expected);
        if (! c.foundAgain)
        {
            EXPECT_EQ (events.size(), c.expected.size()) << c.what;
        }
        // Scope 9 is the search before the second update, after the start-up search (0) and the
        // eight reconnects (1 to 8).
        EXPECT_EQ (f.midi.getScopes().at (9).onlyIdentity, ScriptedMidi::pedalIdentity) << c.what << ": only the pedal shown may be taken";
    }

    // The frames of a transfer that never began are not sent with the next.
    DownloaderRig f;
    // The second update's search also fails, so it sends nothing. The third finds the pedal and
    // reconnects, and 6 sends means the first and third updates sent 3 frames each.
    f.midi.answerFinds ({ true, false, false, false, false, false, false, false, false, false, true, true });
    f.midi.replyWith (reply1162);
    auto downloader = f.makeDownloader (automatic);
    for (int update = 0; update < 3; ++update)
    {
        collect (*downloader, 3);
        finish (*downloader);
    }
    const auto events = f.log.snapshot();
    EXPECT_EQ (std::count_if (events.begin(), events.end(), [] (const Event& e) { return e.kind == Kind::send; }), 6);
}

// Whatever the pedal was when the button was pressed, it gets frames only if
// the one found at the start of sending is in its boot mode.
TEST_F (DownloaderFixture, StartOfSendingSendsNothingToAPedalInNormalMode)
{
    struct Case
    {
        const char* what;
        std::initializer_list<bool> finds;
        std::vector<Event> expected; // from the update's first event on
    };
    const Case cases[] = {
        { "the link is open on it", { true }, { { Kind::status, 2 } } },
        { "found again by the search before sending, after failed reconnects",
          { true, false, false, false, false, false, false, false, false, true },
          { { Kind::find }, { Kind::deviceFound }, { Kind::status, 2 } } },
    };

    for (const auto& c : cases)
    {
        DownloaderRig f;
        f.midi.answerFinds (c.finds);
        auto downloader = f.makeDownloader (automatic);
        // Only the second case has more outcomes than the start-up one. It runs a failed update
        // first, so the link is closed before the checked update.
        const bool afterAFailedUpdate = c.finds.size() > 1;
        if (afterAFailedUpdate)
        {
            collect (*downloader, 3);
            finish (*downloader);
        }
        const auto before = f.log.snapshot().size();

        // The pedal now answers under its normal-mode name, so it gets no frames and the verdict
        // is status 2.
        f.midi.answerAs ("Zorvy");
        collect (*downloader, 3);
        finish (*downloader);

        auto events = f.log.snapshot();
        events.erase (events.begin(), events.begin() + static_cast<long> (before));
        events.erase (std::remove_if (events.begin(), events.end(), [] (const Event& e) { return e.kind == Kind::nextPackageRequest; }), events.end());
        EXPECT_EQ (events.size(), c.expected.size()) << c.what;
        expectEvents (events, 0, c.expected);
    }
}

// The verdict of one update may make the user start the next at once, while
// the thread that gave it has not ended yet. Held right after its last
// message, it must not swallow the next start.
TEST_F (DownloaderFixture, UpdateStartedWhileTheLastThreadIsEndingRuns)
{
    // The first update fails after eight reconnects. The second finds the pedal, transfers, and is
    // found again after its restart.
    midi.answerFinds ({ true, false, false, false, false, false, false, false, false, true, true });
    midi.replyWith (reply1162);
    juce::WaitableEvent verdictPosted;
    juce::WaitableEvent threadMayEnd;
    // Set before any thread of the Downloader runs, which all read it.
    controller.onPost = [&] (const message::BaseMessage& m) {
        if (m.getCode() == message::MessageCode::updateStatus)
        {
            verdictPosted.signal();
            threadMayEnd.wait (10000);
        }
    };
    auto downloader = makeDownloader (automatic);

    collect (*downloader, 3);
    ASSERT_TRUE (verdictPosted.wait (10000));
    // The next update is fed while the first thread has not yet ended.
    collect (*downloader, 3);
    threadMayEnd.signal();

    ASSERT_TRUE (runUntil ([&] {
        const auto events = log.snapshot();
        return std::count_if (events.begin(), events.end(), [] (const Event& e) { return e.kind == Kind::svnNumber; }) == 1;
    }, 10000)) << "the second transfer ran to its read-back";
    finish (*downloader);
    const auto events = log.snapshot();
    // Three frames from each update: the first still sent its frames before failing to reconnect.
    EXPECT_EQ (std::count_if (events.begin(), events.end(), [] (const Event& e) { return e.kind == Kind::send; }), 6);
}

namespace
{
// The log as the lines of the table of transfers. The link cannot tell a
// frame's gap from any other wait, nor the pedal gone for good from one not
// found: both read the same here.
std::vector<std::string> traceOf (const std::vector<Event>& events, const std::vector<core::PedalScope>& scopes)
{
    std::vector<std::string> lines;
    auto scope = scopes.begin();
    const auto number = [] (double value) { return std::to_string (static_cast<int> (value)); };
    for (const auto& e : events)
    {
        switch (e.kind)
        {
            case Kind::send:           lines.push_back ("send " + number (e.value - 10)); break;
            case Kind::wait:           lines.push_back ("wait " + number (e.value)); break;
            case Kind::close:          lines.emplace_back ("close"); break;
            // With no scope left, the plain word "search" is written.
            case Kind::find:           lines.push_back (scope == scopes.end() ? "search" : testing_support::searchLine (*scope++)); break;
            case Kind::deviceFound:    lines.emplace_back ("found"); break;
            case Kind::deviceNotFound: lines.emplace_back ("notFound"); break;
            case Kind::query:          lines.push_back ("read " + number (e.value)); break;
            case Kind::svnNumber:      lines.push_back ("revision " + number (e.value)); break;
            case Kind::status:
                lines.push_back ("fail " + testing_support::verdictName (static_cast<core::Verdict> (static_cast<int> (e.value))));
                break;
            case Kind::progress:
            case Kind::nextPackageRequest:
            case Kind::text:
                break;
        }
    }
    return lines;
}

// Rewrites the table's lines into what this link can log: "gap N" becomes "wait N", "gone" becomes
// "notFound", and the identities in search lines become the scripted identities.
std::vector<std::string> asTheLinkSeesIt (std::vector<std::string> trace, const std::string& pedalIdentity, const std::string& identityBeside)
{
    for (auto& line : trace)
    {
        if (line.rfind ("gap ", 0) == 0)
            line = "wait " + line.substr (4);
        if (line == "gone")
            line = "notFound";
        if (const auto at = line.find (" " + pedalIdentity); at != std::string::npos && line.rfind ("search only", 0) == 0)
            line = "search only " + std::string (ScriptedMidi::pedalIdentity);
        if (line.rfind ("search restart beside", 0) == 0)
            line = "search restart beside " + identityBeside;
    }
    return trace;
}
} // namespace

// The program carries out every case of the table of transfers as the core
// gives it: the same sends, waits, searches and last word.
TEST (DownloaderTransfers, CarryOutEveryCaseOfTheTable)
{
    const auto table = testing_support::loadTransferTable();
    // The beside identity mapping assumes exactly one pedal answers beside the one updated.
    ASSERT_EQ (table.beside.size(), 1u);

    for (const auto& c : table.cases)
    {
        ASSERT_TRUE (! c.revision.has_value() || *c.revision == 1162) << "the scripted pedal replies with 1162";
        DownloaderRig f;
        f.midi.answerAs (c.pedalName);
        f.midi.putBeside ({ table.beside.front() });
        auto searches = c.searches;
        // The start-up search is answered first, taken only when the case shows a pedal, and it
        // comes before the case's own searches.
        searches.insert (searches.begin(), c.shown.empty() ? core::SearchOutcome::noneAnswered : core::SearchOutcome::taken);
        f.midi.answerFindsWith (searches);
        if (c.revision.has_value())
            f.midi.replyWith (reply1162);
        auto downloader = f.makeDownloader (c.run);
        // The close is logged before from is taken, so it stays out of the compared trace.
        if (! c.linked)
            f.midi.close();

        const auto from = f.log.snapshot().size();
        const auto scopesBefore = f.midi.getScopes().size();
        downloader->processMessage (message::UpdateRequest());
        for (int i = 0; i < table.frames; ++i)
        {
            juce::Array<juce::uint8> frame;
            // Frame i is 10 + i bytes long, which is how traceOf recovers the index.
            frame.insertMultiple (0, 0x00, 10 + i);
            downloader->processMessage (message::NextPackageResponse (static_cast<juce::uint32> (i), static_cast<juce::uint32> (table.frames), frame));
        }
        downloader->processMessage (message::NextPackageResponse (static_cast<juce::uint32> (table.frames), static_cast<juce::uint32> (table.frames), {}));
        DownloaderRig::finish (*downloader);

        const auto scopes = f.midi.getScopes();
        // Only the scopes of searches made during the update, so traceOf pairs each find with its
        // own scope.
        const std::vector<core::PedalScope> transferScopes (scopes.begin() + static_cast<long> (scopesBefore), scopes.end());
        EXPECT_EQ (traceOf (f.eventsSince (from), transferScopes),
                   asTheLinkSeesIt (c.trace, table.pedalIdentity, ScriptedMidi::identityOf (table.beside.front())))
            << c.name;
    }
}
