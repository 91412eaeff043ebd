/*
 * Tests a simulated pedal at three levels. The pedal model alone runs on recording ports and is
 * fed frames with made-up arrival times. The virtual port system's callback threading is checked
 * on its own. The whole midi::Midi link talks to scenario devices in simulated time. PedalRig owns
 * the recording ports and a started pedal, sends it the program's firmware image frame by frame
 * and reads back what it sent and which names it appeared under. The pedal's record sorts every
 * frame into events by verdict, together with arrival gaps and the stored revision. Later checks
 * rely on this record.
 */
#include "midi/Midi.h"
#include "midi/SysexProtocol.h"
#include "model/FirmwareClass.h"
#include "pedal/ScenarioDevices.h"
#include "protocol/Frame.h"
#include "support/MessageLoop.h"
#include "support/WireBytes.h"
#include "support/SimulatedClock.h"
#include "timing/RealClock.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using pedal::PedalRecord;
using pedal::Scenario;
using testing_support::runUntil;
using Verdict = pedal::PedalRecord::Verdict;

namespace
{
using Bytes = std::vector<juce::uint8>;

using wire::zorvy;
// The revision the firmware image carries, which a pedal reports after it has taken the update.
constexpr juce::int32 imageRevision = 1162;
// The revision a pedal reports when no update has taken effect.
constexpr juce::int32 oldRevision = pedal::PedalSettings::oldRevision;

using wire::ping;
using wire::pingAnswer;
using wire::svnQuery;
using wire::svnReply1100;
// A reply with only the two low bytes of 1100, 4C 04, packed behind carrier 00.
const Bytes shortSvnReply1100 { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x02, 0x00, 0x4c, 0x04, 0xf7 };

// Wraps raw bytes into a MidiMessage; bytesOf reverses this and returns every raw byte of a
// message.
juce::MidiMessage messageOf (const Bytes& bytes)
{
    return juce::MidiMessage (bytes.data(), static_cast<int> (bytes.size()));
}

Bytes bytesOf (const juce::MidiMessage& message)
{
    return Bytes (message.getRawData(), message.getRawData() + message.getRawDataSize());
}

// The program's firmware image, cut after each F7.
const std::vector<juce::MidiMessage>& imageFrames()
{
    // A static local, so the image is cut once on first use and then shared by every test.
    static const auto frames = [] {
        model::FirmwareClass image;
        std::vector<juce::MidiMessage> cut;
        for (const auto& frame : wire::cutAfterEachF7 (image.getData(), image.getSize()).frames)
            cut.emplace_back (frame.data(), static_cast<int> (frame.size()));
        return cut;
    }();
    return frames;
}

// Short restarts: the tests need their order, not their length.
pedal::PedalTimings quickTimings()
{
    // Only the two restart times are shortened; every other timing keeps its default.
    pedal::PedalTimings timings;
    timings.restartMs = 50.0;
    timings.slowRestartMs = 100.0;
    return timings;
}

// Ports that keep what the pedal does with them, for tests of the pedal
// model alone.
class RecordingPorts : public pedal::PedalPorts
{
public:
    struct Sent
    {
        double timeMs;
        juce::MidiMessage message;
    };

    // Records only the name; the sink is ignored.
    void appear (const juce::String& name, pedal::MidiSink&) override
    {
        // The pedal can send after receive has returned, as the late-ping test waits for, so every
        // access to the recorded state takes the lock.
        const juce::ScopedLock sl (lock);
        changes.add ("appear " + name);
    }

    void disappear() override
    {
        const juce::ScopedLock sl (lock);
        changes.add ("disappear");
    }

    void sendToHost (const juce::MidiMessage& message) override
    {
        const juce::ScopedLock sl (lock);
        // Stamped with the real clock at the moment of sending, which is what the late-ping test
        // measures.
        sent.push_back ({ juce::Time::getMillisecondCounterHiRes(), message });
    }

    juce::StringArray getChanges() const
    {
        // Returns a copy under the lock, so callers can iterate without holding it while the pedal
        // keeps sending.
        const juce::ScopedLock sl (lock);
        return changes;
    }

    std::vector<Sent> getSent() const
    {
        const juce::ScopedLock sl (lock);
        return sent;
    }

private:
    juce::CriticalSection lock;
    juce::StringArray changes;
    std::vector<Sent> sent;
};

// One pedal model on recording ports, started.
struct PedalRig
{
    // The pedal is declared after the ports, so the ports already exist when the pedal receives
    // them. The pedal is started straight away.
    explicit PedalRig (const pedal::PedalSettings& settings) : pedal (settings, ports, timing::RealClock::instance()) { pedal.start(); }
    explicit PedalRig (Scenario scenario) : PedalRig (pedal::PedalSettings::forScenario (scenario, quickTimings())) {}

    // The whole image, data frames `gapMs` apart, from a made-up clock.
    void sendImage (double gapMs)
    {
        // The made-up clock starts at 1000 ms and advances by gapMs after each frame. The record's
        // gaps between data frames therefore equal gapMs exactly.
        double timeMs = 1000.0;
        for (const auto& frame : imageFrames())
        {
            pedal.receiveAt (frame, timeMs);
            timeMs += gapMs;
        }
    }

    Bytes lastSent() const
    {
        const auto sent = ports.getSent();
        // Returns empty bytes when nothing has been sent.
        return sent.empty() ? Bytes() : bytesOf (sent.back().message);
    }

    // Noise may come before and after the reply.
    std::optional<juce::int32> queryRevision()
    {
        // Scans everything sent so far and takes the first reply data frame. classify skips noise,
        // and nullopt means no reply came.
        pedal.receive (messageOf (svnQuery));
        for (const auto& sent : ports.getSent())
        {
            const juce::Array<juce::uint8> data (sent.message.getSysExData(), sent.message.getSysExDataSize());
            if (midi::sysex::classify (data.begin(), data.size(), zorvy) == midi::sysex::FrameKind::replyData)
                return midi::sysex::readSvnNumber (data);
        }
        return std::nullopt;
    }

    bool comesBackAs (const juce::String& name)
    {
        // Waits until the pedal appears under the given name, since a restart only happens on a
        // timer.
        return runUntil ([&] { return ports.getChanges().contains ("appear " + name); });
    }

    RecordingPorts ports;
    pedal::VirtualPedal pedal;
};

// Joins the event texts with "; ", so a test can search every rejection at once; no events give an
// empty string.
juce::String texts (const std::vector<PedalRecord::Event>& events)
{
    juce::StringArray lines;
    for (const auto& event : events)
        lines.add (event.text);
    return lines.joinIntoString ("; ");
}
} // namespace

TEST (VirtualPedalScenarios, NamesAreListedAndParsed)
{
    const juce::StringArray names { "boot",         "normal",       "absent",        "late-ping",  "second-pair", "never-returns", "slow-restart",
                                    "no-svn-reply", "short-reply", "drop-frame", "corrupt-block", "flash-busy", "noisy", "appears-later",
                                    "two-pedals",   "workshop" };
    // The names must come out in this exact order.
    EXPECT_EQ (pedal::getScenarioNames().joinIntoString (","), names.joinIntoString (","));

    for (const auto& name : names)
    {
        const auto scenario = pedal::parseScenario (name);
        ASSERT_TRUE (scenario.has_value()) << name;
        EXPECT_EQ (pedal::getScenarioName (*scenario), name);
    }

    // Parsing is exact: an empty name, a change of letter case, an underscore in place of the
    // hyphen or a trailing space all give nullopt.
    for (const auto* unknown : { "", "Boot", "late_ping", "boot " })
        EXPECT_EQ (pedal::parseScenario (unknown), std::nullopt) << unknown;
}

TEST (VirtualPedalScenarios, RestartTimesFitTheUpdatersReconnectRhythm)
{
    // The updater sleeps 2.5 s before each reconnect attempt, then pings each
    // port pair for 0.3 s; while the pedal is away only the through pair is left.
    constexpr double sleepBeforeAttemptMs = 2500.0;
    // Each attempt made while the pedal is away takes 2500 + 300 = 2800 ms.
    constexpr double attemptWithPedalAwayMs = sleepBeforeAttemptMs + 300.0;
    const pedal::PedalTimings timings;

    EXPECT_LT (pedal::PedalSettings::forScenario (Scenario::boot).restartMs, sleepBeforeAttemptMs) << "back for the first attempt";

    const auto slow = pedal::PedalSettings::forScenario (Scenario::slowRestart).restartMs;
    // A slow restart must outlast three such attempts (8400 ms) but end before the fourth
    // attempt's sleep runs out (10900 ms).
    EXPECT_GT (slow, 3 * attemptWithPedalAwayMs) << "missed by three attempts";
    EXPECT_LT (slow, 3 * attemptWithPedalAwayMs + sleepBeforeAttemptMs) << "back for the fourth";

    // The late ping's answer comes after the link has stopped waiting, so the link misses it.
    EXPECT_GT (pedal::PedalSettings::forScenario (Scenario::latePing).pingAnswerDelayMs, midi::Midi::pingAnswerWaitMs);
    // The flashBusy cases below send at 40 ms gaps and expect nothing to be lost, which holds only
    // while the busy time stays under 40 ms.
    EXPECT_LT (timings.flashBusyMs, 40.0) << "the updater's shorter gap loses nothing";
}

TEST (VirtualPedalModel, AnswersPingsForItsModelOnly)
{
    PedalRig rig (Scenario::boot);

    rig.pedal.receive (messageOf ({ 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1c, 0x00, 0xf7 })); // another model
    // A note-on is not sysex and must be ignored.
    rig.pedal.receive (juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (90)));
    rig.pedal.receive (messageOf ({ 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0xf7 })); // no command byte
    EXPECT_TRUE (rig.ports.getSent().empty());

    rig.pedal.receive (messageOf (ping));
    // Only the ping gets an answer. The only change recorded is the appearance under the boot name
    // at start.
    EXPECT_EQ (rig.lastSent(), pingAnswer);
    EXPECT_EQ (rig.ports.getChanges(), juce::StringArray ("appear Zorvy boot"));
}

TEST (VirtualPedalModel, AnswersALatePingAfterTheLinksLook)
{
    PedalRig rig (Scenario::latePing);
    // Taken before the ping is sent, so the measured delay covers the pedal's whole wait.
    const auto pingedAt = juce::Time::getMillisecondCounterHiRes();
    rig.pedal.receive (messageOf (ping));

    ASSERT_TRUE (runUntil ([&] { return ! rig.ports.getSent().empty(); }));
    const auto answer = rig.ports.getSent().front();
    EXPECT_EQ (bytesOf (answer.message), pingAnswer);
    EXPECT_GT (answer.timeMs - pingedAt, midi::Midi::pingAnswerWaitMs);
}

TEST (VirtualPedalModel, AnswersTheSvnQueryAsTheScenarioSays)
{
    struct Case
    {
        Scenario scenario;
        std::optional<Bytes> reply;
    };
    const Case cases[] = {
        { Scenario::normal, svnReply1100 },
        { Scenario::boot, svnReply1100 },
        { Scenario::shortReply, shortSvnReply1100 },
        { Scenario::noSvnReply, std::nullopt },
    };

    for (const auto& c : cases)
    {
        PedalRig rig (c.scenario);
        rig.pedal.receive (messageOf (svnQuery));

        const auto sent = rig.ports.getSent();
        // Exactly one reply is expected, or none for the scenario that never answers.
        ASSERT_EQ (sent.size(), c.reply.has_value() ? 1u : 0u) << pedal::getScenarioName (c.scenario);
        if (c.reply.has_value())
        {
            EXPECT_EQ (bytesOf (sent[0].message), *c.reply) << pedal::getScenarioName (c.scenario);
        }
    }
}

TEST (VirtualPedalModel, TakesAnUpdateChecksItAndRestarts)
{
    struct Case
    {
        Scenario scenario;
        double gapMs;
        juce::int32 revision;
        size_t lostFrames;
        const char* rejection; // part of the first rejection, if any
    };
    // A 0 ms gap is fine in boot mode, and a busy flash still takes frames 40 ms apart. At 20 ms,
    // 368 of the 369 blocks are lost. A dropped frame is reported as block 101 arriving where
    // block 100 was due. Noise does not stop the update. Every rejected case keeps the old
    // revision.
    const Case cases[] = {
        { Scenario::boot, 50.0, imageRevision, 0, nullptr },
        { Scenario::boot, 0.0, imageRevision, 0, nullptr },
        { Scenario::flashBusy, 50.0, imageRevision, 0, nullptr },
        { Scenario::flashBusy, 40.0, imageRevision, 0, nullptr },
        { Scenario::flashBusy, 20.0, oldRevision, 368, "1 of 369 blocks arrived" },
        { Scenario::dropFrame, 50.0, oldRevision, 1, "block 101 arrived where block 100 was due" },
        { Scenario::corruptBlock, 50.0, oldRevision, 0, "CRC-32" },
        { Scenario::noisy, 50.0, imageRevision, 0, nullptr },
    };

    for (const auto& c : cases)
    {
        // For example "boot, 50 ms", so each failure names its case.
        const auto what = pedal::getScenarioName (c.scenario) + ", " + juce::String (c.gapMs) + " ms";
        PedalRig rig (c.scenario);
        rig.sendImage (c.gapMs);
        const auto& record = rig.pedal.getRecord();

        EXPECT_EQ (record.getRevision(), c.revision) << what;
        EXPECT_EQ (record.getEvents (Verdict::lost).size(), c.lostFrames) << what;
        const auto rejected = texts (record.getEvents (Verdict::rejected));
        if (c.rejection == nullptr)
        {
            EXPECT_EQ (rejected, juce::String()) << what;
        }
        else
        {
            EXPECT_TRUE (rejected.contains (c.rejection)) << what << ": " << rejected;
        }

        // Every frame is recorded, whether lost, rejected or accepted.
        EXPECT_EQ (record.getFrames().size(), imageFrames().size()) << what;
        const auto gaps = record.getDataFrameGaps();
        // 368 gaps lie between the data frames. The last gap equals gapMs, because the made-up
        // clock spaced every frame evenly.
        ASSERT_EQ (gaps.size(), 368u) << what;
        EXPECT_DOUBLE_EQ (gaps.back(), c.gapMs) << what;

        // The pedal restarts in every case, even after a rejection. Its second change is always
        // the disappearance, which follows the appearance at start.
        ASSERT_TRUE (rig.comesBackAs ("Zorvy")) << what;
        EXPECT_EQ (rig.ports.getChanges()[1], "disappear") << what;
        // The revision the pedal reports after its restart is the one it stored.
        EXPECT_EQ (rig.queryRevision(), c.revision) << what;
    }
}

TEST (VirtualPedalModel, OutsideBootModeIgnoresTheUpdate)
{
    PedalRig rig (Scenario::normal);
    rig.sendImage (50.0);

    // In normal mode every frame is ignored. The revision stays unchanged and the pedal does not
    // restart.
    EXPECT_EQ (rig.pedal.getRecord().getEvents (Verdict::ignored).size(), imageFrames().size());
    EXPECT_EQ (rig.pedal.getRecord().getRevision(), oldRevision);
    EXPECT_EQ (rig.ports.getChanges(), juce::StringArray ("appear Zorvy")) << "no restart";
}

TEST (VirtualPedalModel, DataFramesWithoutAnOpeningFrameAreRejected)
{
    PedalRig rig (Scenario::boot);
    const auto& frames = imageFrames();
    // Starts at index 1 and skips the opening frame, so each data frame arrives without one.
    for (size_t i = 1; i < frames.size(); ++i)
        rig.pedal.receive (frames[i]);

    EXPECT_TRUE (texts (rig.pedal.getRecord().getEvents (Verdict::rejected)).contains ("before the opening frame"));
    EXPECT_EQ (rig.pedal.getRecord().getRevision(), oldRevision);
}

TEST (VirtualPedalModel, NeverReturnsAfterItsRestart)
{
    auto timings = quickTimings();
    PedalRig rig (pedal::PedalSettings::forScenario (Scenario::neverReturns, timings));
    rig.sendImage (50.0);

    EXPECT_EQ (rig.pedal.getRecord().getRevision(), imageRevision);
    // Waits 20 restart times, 1000 ms with quick timings; more than two changes must not appear in
    // that time.
    EXPECT_FALSE (runUntil ([&] { return rig.ports.getChanges().size() > 2; }, static_cast<int> (20 * timings.restartMs)));
    EXPECT_EQ (rig.ports.getChanges(), juce::StringArray ({ "appear Zorvy boot", "disappear" }));
}

TEST (VirtualPedalModel, NoisyPedalSendsEveryKindOfNoiseAndNoPedalFrame)
{
    PedalRig rig (Scenario::noisy);
    // Waits for at least twice as many sends as there are noise kinds. The test then expects every
    // kind to have appeared by that point.
    const auto noiseKinds = pedal::NoiseSource (zorvy).getAll().size();
    ASSERT_TRUE (runUntil ([&] { return rig.ports.getSent().size() >= static_cast<size_t> (2 * noiseKinds); }));

    std::set<Bytes> kinds;
    for (const auto& sent : rig.ports.getSent())
    {
        kinds.insert (bytesOf (sent.message));
        // std::max guards against a negative size before it is converted to size_t.
        EXPECT_FALSE (protocol::isPedalFrame (sent.message.getSysExData(), static_cast<size_t> (std::max (0, sent.message.getSysExDataSize())), zorvy));
    }
    EXPECT_EQ (kinds.size(), static_cast<size_t> (noiseKinds));
}

TEST (VirtualPedalModel, RecordKeepsArrivalTimesAndWritesItsFile)
{
    const auto file = juce::File::createTempFile ("pedal-record.txt");
    {
        RecordingPorts ports;
        // Empty settings with a record file. The file is read only after this scope ends, once the
        // pedal is gone.
        pedal::VirtualPedal pedal ({}, ports, timing::RealClock::instance(), file);
        pedal.start();
        pedal.receiveAt (messageOf (ping), 1234.5);

        const auto frames = pedal.getRecord().getFrames();
        ASSERT_EQ (frames.size(), 1u);
        EXPECT_EQ (frames[0].arrivalMs, 1234.5);
        EXPECT_EQ (Bytes (frames[0].bytes.begin(), frames[0].bytes.end()), ping);
    }

    const auto lines = juce::StringArray::fromLines (file.loadFileAsString().trim());
    // The file starts with the revision and logs the frame and its verdict at the given arrival
    // time, not at the real clock's time.
    EXPECT_EQ (lines, juce::StringArray ({ "revision 1100", "1234.5 frame F0 00 7E 5A 00 1B 00 F7 (8 bytes)", "1234.5 accepted: ping answered" }));
    file.deleteFile();
}

TEST (VirtualPorts, ScenariosLayThePortsOut)
{
    struct Case
    {
        Scenario scenario;
        juce::StringArray inputs;
        juce::StringArray outputs;
    };
    // Every scenario lists the through port first.
    const juce::String through = pedal::ScenarioDevices::throughPortName;
    const Case cases[] = {
        { Scenario::boot, { through, "Zorvy boot" }, { through, "zorvy boot", "Zorvy boot" } },
        { Scenario::normal, { through, "Zorvy" }, { through, "zorvy", "Zorvy" } },
        { Scenario::absent, { through }, { through, "zorvy boot" } },
        { Scenario::secondPair, { through, "Zorvy boot", "Zorvy boot" }, { through, "Zorvy boot", "zorvy boot", "Zorvy boot" } },
    };

    for (const auto& c : cases)
    {
        pedal::VirtualPortSystem ports (timing::RealClock::instance());
        pedal::ScenarioDevices devices (c.scenario, ports, timing::RealClock::instance());
        EXPECT_EQ (ports.getInputNames(), c.inputs) << pedal::getScenarioName (c.scenario);
        EXPECT_EQ (ports.getOutputNames(), c.outputs) << pedal::getScenarioName (c.scenario);
        // Only the absent scenario has no pedal.
        EXPECT_EQ (devices.getPedal() == nullptr, c.scenario == Scenario::absent);
    }
}

TEST (VirtualPorts, NoCallbackAfterAnInputIsClosedAndClosingWaitsForARunningOne)
{
    pedal::VirtualPortSystem ports (timing::RealClock::instance());
    const auto inputId = ports.addInput ("Synth");
    ports.getInputNames();

    struct BlockingCallback : juce::MidiInputCallback
    {
        // Counts each call, notes whether it runs on a juce::Thread, signals that it has started
        // and then blocks until it is released.
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override
        {
            ++calls;
            onPortThread = juce::Thread::getCurrentThread() != nullptr;
            entered.signal();
            // Blocks for at most 10 s, so a failing test cannot hang for ever.
            release.wait (10000);
        }
        std::atomic<int> calls { 0 };
        std::atomic<bool> onPortThread { false };
        juce::WaitableEvent entered, release;
    } callback;

    auto input = ports.openInput (0, callback);
    ASSERT_NE (input, nullptr);
    ports.deliver (inputId, juce::MidiMessage::midiClock());
    ASSERT_TRUE (callback.entered.wait (5000));
    EXPECT_TRUE (callback.onPortThread);

    std::atomic<bool> closed { false };
    // Closing happens on another thread, because it blocks while the callback is still running.
    auto closer = std::thread ([&] {
        input.reset();
        closed = true;
    });
    // The input must still be open 100 ms later, while the callback is held.
    EXPECT_FALSE (runUntil ([&] { return closed.load(); }, 100)) << "closing waits for the running callback";
    callback.release.signal();
    closer.join();

    // A message delivered after closing must never reach the callback. The test waits until the
    // port system is idle, and the call count stays at one.
    ports.deliver (inputId, juce::MidiMessage::midiClock());
    ASSERT_TRUE (runUntil ([&] { return ports.isIdle(); }));
    EXPECT_EQ (callback.calls, 1);
}

TEST (VirtualPedalThroughTheLink, EveryScenarioEndsAsItShould)
{
    struct Case
    {
        Scenario scenario;
        const char* foundFirst; // null: not found
        const char* foundAfterRestart;
        bool replied;
        std::optional<juce::int32> revision;
    };
    // The late-ping scenario is never found because its answer comes too late, and appears-later
    // is not yet there at the first search. The short-reply scenario does answer, but its reply
    // yields no revision. Scenarios whose update was rejected come back with the old revision.
    const Case cases[] = {
        { Scenario::boot, "Zorvy boot", "Zorvy", true, imageRevision },
        { Scenario::normal, "Zorvy", "Zorvy", true, oldRevision },
        { Scenario::absent, nullptr, nullptr, false, std::nullopt },
        { Scenario::latePing, nullptr, nullptr, false, std::nullopt },
        { Scenario::secondPair, "Zorvy boot", "Zorvy", true, imageRevision },
        { Scenario::neverReturns, "Zorvy boot", nullptr, false, std::nullopt },
        { Scenario::slowRestart, "Zorvy boot", "Zorvy", true, imageRevision },
        { Scenario::noSvnReply, "Zorvy boot", "Zorvy", false, std::nullopt },
        { Scenario::shortReply, "Zorvy boot", "Zorvy", true, std::nullopt },
        { Scenario::dropFrame, "Zorvy boot", "Zorvy", true, oldRevision },
        { Scenario::corruptBlock, "Zorvy boot", "Zorvy", true, oldRevision },
        { Scenario::flashBusy, "Zorvy boot", "Zorvy", true, oldRevision }, // frames sent back to back
        { Scenario::noisy, "Zorvy boot", "Zorvy", true, imageRevision },
        { Scenario::appearsLater, nullptr, nullptr, false, std::nullopt }, // not yet there at the first search
    };

    // In simulated time, with the pedal's own times; this test's thread waits
    // as the updater's would.
    for (const auto& c : cases)
    {
        const auto what = pedal::getScenarioName (c.scenario);
        const pedal::PedalTimings timings;
        testing_support::SimulatedClock clock;
        // The link takes ownership of the port system, yet the devices still use it. devices is
        // declared after link, so it is destroyed before link frees the ports.
        auto* ports = new pedal::VirtualPortSystem (clock);
        midi::Midi link (std::unique_ptr<midi::PortSystem> (ports), clock);
        const pedal::ScenarioDevices devices (c.scenario, *ports, clock, timings);
        juce::String name;

        // SearchOutcome::taken means the link found and took the pedal.
        ASSERT_EQ ((link.findDevice (zorvy, {}) == core::SearchOutcome::taken), c.foundFirst != nullptr) << what;
        if (c.foundFirst == nullptr)
            continue;
        link.getDeviceName (name);
        EXPECT_EQ (name, c.foundFirst) << what;

        // Sends every frame of the image and closes the link, which lets the pedal restart.
        for (const auto& frame : imageFrames())
            link.send (juce::Array<juce::uint8> (frame.getRawData(), frame.getRawDataSize()));
        link.close();

        // Past the slowest restart: a wait that ended at the same moment as
        // the pedal's timer might come first.
        clock.pause (static_cast<int> (2 * timings.slowRestartMs));
        ASSERT_EQ ((link.findDevice (zorvy, {}) == core::SearchOutcome::taken), c.foundAfterRestart != nullptr) << what;
        // The never-returns scenario ends the case here.
        if (c.foundAfterRestart == nullptr)
            continue;
        link.getDeviceName (name);
        EXPECT_EQ (name, c.foundAfterRestart) << what;

        juce::Array<juce::uint8> reply;
        // Fails only where the scenario sends no reply to the revision query.
        ASSERT_EQ (link.sendAndWait (midi::sysex::buildSvnNumberQuery (zorvy), reply, 20), c.replied) << what;
        if (c.replied)
        {
            EXPECT_EQ (midi::sysex::readSvnNumber (reply), c.revision) << what;
        }
    }
}
