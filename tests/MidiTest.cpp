/*
 * Drives the MIDI link against virtual ports and simulated devices to check device discovery,
 * sending, and waiting for a reply. A Rig owns a port system that logs every open, close and
 * failed open, plus the fake devices behind its outputs, and most discovery tests compare that log
 * with an expected sequence. SteppedMidi swaps the link's clock for one that counts poll waits
 * instead of sleeping and calls a hook at each wait. A test can therefore hand a message to the
 * link's input callback at the exact wait where the input thread would deliver it. Tests that need
 * real threads use the plain link on the real clock and end it with a thread stop request.
 */
#include "midi/Midi.h"
#include "midi/SysexProtocol.h"
#include "pedal/NoiseSource.h"
#include "pedal/OtherDevice.h"
#include "pedal/VirtualPedal.h"
#include "pedal/VirtualPedalPorts.h"
#include "support/MessageLoop.h"
#include "support/PedalScopes.h"
#include "support/WireBytes.h"
#include "timing/RealClock.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using testing_support::runUntil;

namespace
{
using Bytes = std::vector<juce::uint8>;

using wire::zorvy;
// Poll count most sendAndWait calls use; with the counting clock, a reply that never comes ends
// the query after exactly this many waits.
constexpr int svnPolls = 20;
// The name the virtual pedal's ports carry; after a search that takes the pedal, the link reports
// it as its device name.
const juce::String bootName = pedal::VirtualPedal::bootPortName;

// Without F0 and F7, as the link takes requests and hands over replies.
const Bytes svnQuery = wire::dataOf (wire::svnQuery);
const Bytes reply1100 = wire::dataOf (wire::svnReply1100);
const Bytes reply1162 = wire::dataOf (wire::svnReply1162);
// The pedal's answer to a ping, fed in later to show that the reply path does not take it for a
// reply.
const Bytes pingAnswer = wire::dataOf (wire::pingAnswer);

// Copies the bytes into a JUCE array, the type the link's send methods take.
juce::Array<juce::uint8> toArray (const Bytes& bytes)
{
    return juce::Array<juce::uint8> (bytes.data(), static_cast<int> (bytes.size()));
}

Bytes toBytes (const juce::Array<juce::uint8>& array)
{
    return Bytes (array.begin(), array.end());
}

// createSysExMessage adds F0 before and F7 after the data, so this builds a whole frame from the
// inner bytes the link deals in.
juce::MidiMessage sysExOf (const Bytes& data)
{
    return juce::MidiMessage::createSysExMessage (data.data(), static_cast<int> (data.size()));
}

// Builds a message from the bytes exactly as given, with no framing added, so SysEx that is cut
// short can be made.
juce::MidiMessage rawMessage (const Bytes& bytes)
{
    return juce::MidiMessage (bytes.data(), static_cast<int> (bytes.size()));
}

// Every message that must leave the link's state alone: the pedal's noise
// and SysEx cut short, down to a lone F0.
std::vector<juce::MidiMessage> noiseAndShortMessages()
{
    // Starts from every message the noise source holds for the pedal's model.
    pedal::NoiseSource noise (zorvy);
    std::vector<juce::MidiMessage> messages (noise.getAll().begin(), noise.getAll().end());
    // Adds four short SysEx byte runs, built raw so that no F7 is appended; three end without F7,
    // and the last ends with F7 after six bytes.
    for (const auto& bytes : std::initializer_list<Bytes> { { 0xf0 },
                                                            { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b },
                                                            { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0x02 },
                                                            { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x1b, 0xf7 } })
        messages.push_back (rawMessage (bytes));
    return messages;
}

// The waits of a link: polls are counted, not slept; the wait for a ping
// answer stays real.
class CountingClock : public timing::Clock
{
public:
    // Runs `action` after the request has gone out (at 0) or after the n-th wait.
    std::function<void (int waitsSoFar)> atLook = [] (int) {};
    // Pauses counted since the last call to the overridden send, which sets it back to 0; after a
    // query it holds the number of polls taken.
    int waits = 0;

    // Time still passes for real, so deadlines the link computes from now() stay real.
    double now() override { return real.now(); }

    // Each pause first raises the count and runs the hook with it, so the first pause reports 1. A
    // pause of exactly the link's poll interval returns true at once without sleeping. Any other
    // length, such as the wait for ping answers, is slept on the real clock, and its result is
    // returned.
    bool pause (int milliseconds) override
    {
        atLook (++waits);
        return milliseconds == midi::Midi::pollIntervalMs || real.pause (milliseconds);
    }

    // Thread waits and wakes go to the real clock, so a stop request still wakes a waiting thread.
    void waitUntil (juce::Thread& thread, double deadline) override { real.waitUntil (thread, deadline); }
    void wake (juce::Thread& thread) override { real.wake (thread); }
    // Left empty: this clock keeps no per-thread state.
    void threadStarting() override {}
    void threadEnding() override {}

private:
    // The process-wide real clock that every non-poll wait falls through to.
    timing::RealClock& real = timing::RealClock::instance();
};

// A link whose waits are counted instead of slept, and which lets a test act
// at a given wait as the input thread would.
class SteppedMidi : public CountingClock, public midi::Midi
{
public:
    // The CountingClock base is listed first, so it is built before midi::Midi; the link can
    // therefore be handed a reference to it during construction.
    explicit SteppedMidi (std::unique_ptr<midi::PortSystem> ports) : midi::Midi (std::move (ports), static_cast<CountingClock&> (*this)) {}

    // After the bytes go out, the count is cleared and the hook runs with 0, so a test can deliver
    // a reply before the first poll.
    bool send (const juce::Array<juce::uint8>& bytes) override
    {
        const auto sent = midi::Midi::send (bytes);
        waits = 0;
        atLook (0);
        return sent;
    }
};

// A device that answers each ping for the Zorvy at once, on its own input,
// as the pedal does, whatever its ports are named.
class AnsweringDevice : public pedal::MidiSink
{
public:
    explicit AnsweringDevice (pedal::VirtualPortSystem& system) : ports (system) {}

    // Sets the virtual input that answers are delivered on; it is atomic because receive runs on
    // the host's sending thread.
    void answerOn (int newInputId) { inputId = newInputId; }

    // Called on the host's sending thread.
    void receive (const juce::MidiMessage& message) override
    {
        // Only a message equal byte for byte to the link's ping is answered; every other message
        // is dropped.
        if (Bytes (message.getRawData(), message.getRawData() + message.getRawDataSize()) == wire::ping)
            ports.deliver (inputId, sysExOf (pingAnswer));
    }

private:
    pedal::VirtualPortSystem& ports;
    // Stays 0 until answerOn is called; port ids count from 1.
    std::atomic<int> inputId { 0 };
};

// Virtual ports that remember the callback their input was last opened with:
// the pair the link opened. A test hands a message to it at once, on the
// test's thread, as the port system's input thread would.
class TappedPortSystem : public pedal::VirtualPortSystem
{
public:
    using pedal::VirtualPortSystem::VirtualPortSystem;

    // Records the callback before opening, so Rig::receive can feed messages straight to the
    // link's listener on the input it opened last, with no port thread involved.
    std::unique_ptr<midi::InputPort> openInput (int index, juce::MidiInputCallback& callback) override
    {
        lastOpened = &callback;
        return pedal::VirtualPortSystem::openInput (index, callback);
    }

    // Null until the first input is opened, and Rig::receive dereferences it, so it may only be
    // used after a search has opened an input.
    juce::MidiInputCallback* lastOpened = nullptr;
};

// The link of a rig: a stepped one counts its own waits; a plain one
// waits in real time.
template <typename Link>
Link makeLink (std::unique_ptr<pedal::VirtualPortSystem> ports)
{
    // SteppedMidi is built from the ports alone, while the plain link also needs the shared real
    // clock; if constexpr picks the matching constructor at compile time.
    if constexpr (std::is_same_v<Link, SteppedMidi>)
        return SteppedMidi (std::move (ports));
    else
        return midi::Midi (std::move (ports), timing::RealClock::instance());
}

// A link on hand-made virtual ports. Devices are added in the order their
// ports should be listed; port ids count from 1 in that order.
template <typename Link>
struct Rig
{
    // The default rig owns a fresh tapped port system on the real clock.
    Rig() : Rig (std::make_unique<TappedPortSystem> (timing::RealClock::instance())) {}

    // `ports` is declared before `link`, so it binds to the object while `owned` still holds it,
    // before ownership moves into the link.
    explicit Rig (std::unique_ptr<TappedPortSystem> owned)
        : ports (*owned),
          link (makeLink<Link> (std::move (owned)))
    {
    }

    // Devices live in a deque, whose emplace_back keeps earlier elements in place, so pointers
    // already handed to the port system stay valid as more are added.
    pedal::OtherDevice& addOther()
    {
        return others.emplace_back (ports);
    }

    // Adds an input and an output named `name`, in this order, for a device
    // that answers the ping.
    void addAnswering (const juce::String& name)
    {
        // The input is added before the output, so it gets the lower id; on an empty system the
        // first answering device gets input 1 and output 2.
        auto& device = answering.emplace_back (ports);
        device.answerOn (ports.addInput (name));
        ports.addOutput (name, &device);
    }

    // Adds the pedal's ports to the shared system after any ports already there, so they take the
    // next ids, and starts the pedal on the real clock.
    pedal::VirtualPedal& addPedal (const pedal::PedalSettings& settings = {})
    {
        pedalPorts = std::make_unique<pedal::VirtualPedalPorts> (ports);
        pedal = std::make_unique<pedal::VirtualPedal> (settings, *pedalPorts, timing::RealClock::instance());
        pedal->start();
        return *pedal;
    }

    // Empty while the link holds no device, as after a failed search or a close.
    juce::String deviceName()
    {
        juce::String name;
        link.getDeviceName (name);
        return name;
    }

    // Hands `message` to the pair that the link opened last, as its input would.
    void receive (const juce::MidiMessage& message)
    {
        // Calls the listener on the test's thread, with no source port.
        ports.lastOpened->handleIncomingMidiMessage (nullptr, message);
    }

    TappedPortSystem& ports;
    Link link;
    std::deque<pedal::OtherDevice> others;
    std::deque<AnsweringDevice> answering;
    // The pedal is declared after its ports, so it is destroyed first, while the ports it was
    // built on still exist.
    std::unique_ptr<pedal::VirtualPedalPorts> pedalPorts;
    std::unique_ptr<pedal::VirtualPedal> pedal;
};

// Counts log lines that start with `prefix`; with "open " it counts both inputs and outputs.
int countWithPrefix (const juce::StringArray& log, const juce::String& prefix)
{
    int count = 0;
    for (const auto& line : log)
        count += line.startsWith (prefix) ? 1 : 0;
    return count;
}

juce::String joined (const juce::StringArray& log)
{
    return log.joinIntoString (", ");
}

// Compares the counts of opens and closes per direction, not per port id; a log with no opens
// passes.
bool everyOpenedPortIsClosed (const juce::StringArray& log)
{
    return countWithPrefix (log, "open input") == countWithPrefix (log, "close input")
           && countWithPrefix (log, "open output") == countWithPrefix (log, "close output");
}

// A link found on the pedal of `settings`, with its waits counted.
struct SteppedRig : Rig<SteppedMidi>
{
    // The pedal stays silent on the SVN query by default, so the only replies a query sees are
    // those the test delivers through the hook; the search uses no scope.
    explicit SteppedRig (const pedal::PedalSettings& settings = silentPedal())
    {
        addPedal (settings);
        // The result is kept rather than asserted; each test checks `found` before querying.
        found = (link.findDevice (zorvy, {}) == core::SearchOutcome::taken);
    }

    static pedal::PedalSettings silentPedal()
    {
        pedal::PedalSettings settings;
        settings.answersSvnQuery = false;
        return settings;
    }

    // Sends the SVN query and gives the link up to `polls` poll intervals to fill `reply`.
    bool query (juce::Array<juce::uint8>& reply, int polls = svnPolls)
    {
        return link.sendAndWait (toArray (svnQuery), reply, polls);
    }

    bool found = false;
};
} // namespace

TEST (MidiDiscovery, PairsPortsOfEqualNameInListOrder)
{
    struct Case
    {
        const char* what;
        std::function<void (Rig<midi::Midi>&)> build;
        bool found;
        juce::StringArray log;
    };
    // Each row builds its ports, then checks the search result, the exact open and close log, and
    // the reported name.
    const Case cases[] = {
        { "no input port: nothing is opened",
          [] (auto& rig) { rig.ports.addOutput (bootName, &rig.addOther()); },
          false,
          {} },
        { "names that differ in case are no pair",
          [] (auto& rig) {
              // The names differ only in case, so input 1 and output 2 are never opened; only the
              // pedal's input 3 and output 4 form a pair.
              rig.ports.addInput ("Zorvy Boot");
              rig.ports.addOutput ("zorvy boot", &rig.addOther());
              rig.addPedal();
          },
          true,
          { "open input 3", "open output 4" } },
        { "one input, two outputs of its name: both tried in order, the input opened anew",
          [] (auto& rig) {
              // The other device's output takes id 1, and the pedal takes input 2 and output 3.
              // Pair (2,1) is tried first, stays silent and is closed, and then input 2 is opened
              // again with output 3, which answers.
              rig.ports.addOutput (bootName, &rig.addOther());
              rig.addPedal();
          },
          true,
          { "open input 2", "open output 1", "close input 2", "close output 1", "open input 2", "open output 3" } },
        { "the answer on the second pair of equal name",
          [] (auto& rig) {
              // Ids are this input 1, the other output 2, and the pedal's input 3 and output 4.
              // The log shows all four same-name pairs tried in input order: (1,2), (1,4), (3,2),
              // then (3,4), which answers.
              rig.ports.addInput (bootName);
              rig.ports.addOutput (bootName, &rig.addOther());
              rig.addPedal();
          },
          true,
          { "open input 1", "open output 2", "close input 1", "close output 2", "open input 1", "open output 4", "close input 1", "close output 4",
            "open input 3", "open output 2", "close input 3", "close output 2", "open input 3", "open output 4" } },
        { "an answer later than 300 ms is not seen",
          [] (auto& rig) {
              // Delays the pedal's answer beyond the 300 ms the row names, so the one pair is
              // closed as unanswered.
              pedal::PedalSettings late;
              late.pingAnswerDelayMs = 450.0;
              rig.addPedal (late);
          },
          false,
          { "open input 1", "open output 2", "close input 1", "close output 2" } },
        { "an input that fails to open: its pairs do not answer",
          [] (auto& rig) {
              // The false argument makes input 1 fail to open; the log shows one failure for each
              // of the two outputs. The pedal's input 3 is then tried with output 2 and with its
              // own output 4.
              rig.ports.addInput (bootName, false);
              rig.ports.addOutput (bootName, &rig.addOther());
              rig.addPedal();
          },
          true,
          { "failed input 1", "failed input 1", "open input 3", "open output 2", "close input 3", "close output 2", "open input 3", "open output 4" } },
        { "an output that fails to open: the input opened for it is closed",
          [] (auto& rig) {
              rig.ports.addInput (bootName);
              // Output 2 fails to open, and the log shows the input opened for it closed at once,
              // each time it is paired.
              rig.ports.addOutput (bootName, &rig.addOther(), false);
              rig.addPedal();
          },
          true,
          { "open input 1", "failed output 2", "close input 1", "open input 1", "open output 4", "close input 1", "close output 4", "open input 3",
            "failed output 2", "close input 3", "open input 3", "open output 4" } },
    };

    for (const auto& c : cases)
    {
        Rig<midi::Midi> rig;
        c.build (rig);

        // The plain link runs the search on the test thread and waits in real time.
        EXPECT_EQ ((rig.link.findDevice (zorvy, {}) == core::SearchOutcome::taken), c.found) << c.what;
        EXPECT_EQ (joined (rig.ports.getLog()), joined (c.log)) << c.what;
        EXPECT_EQ (rig.deviceName(), c.found ? bootName : juce::String()) << c.what;
        if (! c.found)
        {
            // After a failed search no port may stay open.
            EXPECT_TRUE (everyOpenedPortIsClosed (rig.ports.getLog())) << c.what;
        }
    }
}

TEST (MidiDiscovery, PingsPairsOfDifferentNamesAtOnceAndKeepsTheFirstAnswerInOrder)
{
    // Port ids count from 1 in the order the ports are added.
    struct Case
    {
        const char* what;
        std::function<void (Rig<SteppedMidi>&)> build;
        juce::String found;
        int looks;
        juce::StringArray log;
    };
    const Case cases[] = {
        { "two pairs answer: the first wins, the other closes",
          [] (auto& rig) {
              // Alpha takes ids 1 and 2, and Beta 3 and 4; both answer within the one look, and
              // Beta's pair is closed.
              rig.addAnswering ("Alpha");
              rig.addAnswering ("Beta");
          },
          "Alpha",
          1,
          { "open input 1", "open output 2", "open input 3", "open output 4", "close input 3", "close output 4" } },
        { "both answer: the order is that of the inputs, not of the outputs",
          [] (auto& rig) {
              // Alpha's output is added first (id 1) and its input last (id 4), so Beta's input 2
              // comes first and its answer wins.
              auto& alpha = rig.answering.emplace_back (rig.ports);
              rig.ports.addOutput ("Alpha", &alpha);
              rig.addAnswering ("Beta");
              alpha.answerOn (rig.ports.addInput ("Alpha"));
          },
          "Beta",
          1,
          { "open input 2", "open output 3", "open input 4", "open output 1", "close input 4", "close output 1" } },
        { "six silent pairs and the pedal: one look for all",
          [] (auto& rig) {
              // Six silent pairs of distinct names and the answering one are pinged together in
              // one look; the log is not checked here.
              for (int i = 0; i < 6; ++i)
              {
                  rig.ports.addInput ("Synth " + juce::String (i));
                  rig.ports.addOutput ("Synth " + juce::String (i), &rig.addOther());
              }
              rig.addAnswering ("Zorvy boot");
          },
          "Zorvy boot",
          1,
          {} },
        { "pairs that share a port with an answer are not tried; a pair of its name with ports of its own is",
          [] (auto& rig) {
              // The answering device takes ids 1 and 2, and the extra ports 3 and 4 share its
              // name. Pairs (1,4) and (3,2) share a port with the answering pair and are never
              // opened. Pair (3,4) uses ports of its own, so it gets a second look and is then
              // closed.
              rig.addAnswering ("Zorvy boot");
              rig.ports.addInput ("Zorvy boot");
              rig.ports.addOutput ("Zorvy boot", &rig.addOther());
          },
          "Zorvy boot",
          2,
          { "open input 1", "open output 2", "open input 3", "open output 4", "close input 3", "close output 4" } },
        { "an earlier pair that shares a name is tried in a later round, and beats a later answer",
          [] (auto& rig) {
              // Ids are the silent Alpha 1/2, the answering Alpha 3/4 and Beta 5/6. Beta answers
              // first, but the answering Alpha's input 3 comes earlier in input order, so it is
              // kept once it answers in round 4, and Beta's pair is closed.
              rig.ports.addInput ("Alpha");
              rig.ports.addOutput ("Alpha", &rig.addOther());
              rig.addAnswering ("Alpha");
              rig.addAnswering ("Beta");
          },
          "Alpha",
          4,
          { "open input 1", "open output 2", "open input 5", "open output 6", "close input 1", "close output 2", // round 1: Beta answers
            "open input 1", "open output 4", "close input 1", "close output 4",                                // round 2: silent
            "open input 3", "open output 2", "close input 3", "close output 2",                                // round 3: silent
            "open input 3", "open output 4", "close input 5", "close output 6" } },                            // round 4: Alpha wins
    };

    for (const auto& c : cases)
    {
        Rig<SteppedMidi> rig;
        c.build (rig);

        EXPECT_TRUE ((rig.link.findDevice (zorvy, {}) == core::SearchOutcome::taken)) << c.what;
        EXPECT_EQ (rig.deviceName(), c.found) << c.what;
        // The counting clock's pauses stand for the looks a search takes.
        EXPECT_EQ (rig.link.waits, c.looks) << c.what;
        if (! c.log.isEmpty())
        {
            EXPECT_EQ (joined (rig.ports.getLog()), joined (c.log)) << c.what;
        }

        // Close must release every port the search left open, including the winning pair.
        rig.link.close();
        EXPECT_TRUE (everyOpenedPortIsClosed (rig.ports.getLog())) << c.what;
    }
}

// Every pedal that answers is noted, the second of a name as "(2)"; the
// scope decides which one stays open. Ports: Alpha in 1 / out 2, the first
// Zorvy in 3 / out 4, the second in 5 / out 6.
TEST (MidiDiscovery, NotesEveryPedalThatAnswersAndKeepsTheOneTheScopeAllows)
{
    // Identity strings the link records for each answering pedal, one for each pair, in the form
    // this port system gives; the scopes name pedals by these strings.
    const std::string alpha = "9:virtual 1 9:virtual 2";
    const std::string firstZorvy = "9:virtual 3 9:virtual 4";
    const std::string secondZorvy = "9:virtual 5 9:virtual 6";
    using testing_support::scopeOf;

    struct Case
    {
        const char* what;
        core::PedalScope scope;
        core::SearchOutcome outcome;
        juce::String kept;
        int keptInput;
    };
    // The last two rows list the pedals known before a restart. With Alpha and the first same-name
    // pedal listed, only the second is new, so it is taken. With only Alpha listed, two pedals are
    // new, and the link identifies neither.
    const Case cases[] = {
        { "no scope: the first", {}, core::SearchOutcome::taken, "Alpha", 1 },
        { "the preferred, though a later one", scopeOf ("", "", secondZorvy, {}), core::SearchOutcome::taken, "Zorvy (2)", 5 },
        { "a preferred that did not answer: the first", scopeOf ("", "", "gamma", {}), core::SearchOutcome::taken, "Alpha", 1 },
        { "the only name allowed", scopeOf ("Zorvy", "", "", {}), core::SearchOutcome::taken, "Zorvy", 3 },
        { "the only name allowed did not answer: none", scopeOf ("Gamma", "", "", {}), core::SearchOutcome::noneAnswered, "", 0 },
        { "the only pedal allowed, by its ports", scopeOf ("", secondZorvy, "", {}), core::SearchOutcome::taken, "Zorvy (2)", 5 },
        { "the pedals beside are never kept, even when preferred", scopeOf ("", "", alpha, { alpha, firstZorvy }), core::SearchOutcome::taken, "Zorvy (2)", 5 },
        { "all are beside: none", scopeOf ("", "", "", { alpha, firstZorvy, secondZorvy }), core::SearchOutcome::noneAnswered, "", 0 },
        { "after a restart, one new pedal: taken", scopeOf ("", "", "", { alpha, firstZorvy }, true), core::SearchOutcome::taken, "Zorvy (2)", 5 },
        { "after a restart, two new pedals: neither", scopeOf ("", "", "", { alpha }, true), core::SearchOutcome::notIdentified, "", 0 },
    };

    for (const auto& c : cases)
    {
        Rig<SteppedMidi> rig;
        // Alpha comes first, then two devices of one name; the link lists the second of these with
        // a "(2)" suffix.
        for (const auto* name : { "Alpha", "Zorvy", "Zorvy" })
            rig.addAnswering (name);

        EXPECT_EQ (rig.link.findDevice (zorvy, c.scope), c.outcome) << c.what;
        EXPECT_EQ (rig.deviceName(), c.kept) << c.what;
        std::vector<std::pair<std::string, std::string>> answering;
        for (const auto& pedal : rig.link.getAnsweringPedals())
            answering.emplace_back (pedal.name, pedal.identity);
        const std::vector<std::pair<std::string, std::string>> expected { { "Alpha", alpha }, { "Zorvy", firstZorvy }, { "Zorvy (2)", secondZorvy } };
        EXPECT_EQ (answering, expected) << c.what;
        // Round one pings Alpha's pair and (3,4). Once (3,4) answers, (3,6) and (5,4) share its
        // ports and are skipped, which leaves (5,6) for the second look.
        EXPECT_EQ (rig.link.waits, 2) << c.what << ": the pairs that mix the two Zorvys' ports are not tried";

        const auto log = rig.ports.getLog();
        for (int input : { 1, 3, 5 })
        {
            // An input is still open when it was opened more often than closed; only the kept
            // pedal's input may be.
            const auto stillOpen = countWithPrefix (log, "open input " + juce::String (input)) > countWithPrefix (log, "close input " + juce::String (input));
            EXPECT_EQ (stillOpen, input == c.keptInput) << c.what << ", input " << input;
        }

        rig.link.close();
        EXPECT_TRUE (everyOpenedPortIsClosed (rig.ports.getLog())) << c.what;
    }
}

// Five pairs of distinct names: no two share a name, so all of them are pinged in a single round.
TEST (MidiDiscovery, SearchOfManyPairsOpensThemAllBeforeItsOneLook)
{
    Rig<SteppedMidi> rig;
    for (int i = 0; i < 5; ++i)
    {
        rig.ports.addInput ("Synth " + juce::String (i));
        rig.ports.addOutput ("Synth " + juce::String (i), &rig.addOther());
    }
    int openAtTheLook = 0;
    // Counts the open lines at the one look, while answers could still be coming in.
    rig.link.atLook = [&] (int) { openAtTheLook = countWithPrefix (rig.ports.getLog(), "open "); };

    EXPECT_FALSE ((rig.link.findDevice (zorvy, {}) == core::SearchOutcome::taken));

    EXPECT_EQ (rig.link.waits, 1);
    EXPECT_EQ (openAtTheLook, 10) << "every input and output open while the answers come in";
    EXPECT_TRUE (everyOpenedPortIsClosed (rig.ports.getLog()));
    // Each silent device must have received exactly one message: its ping.
    for (const auto& other : rig.others)
        EXPECT_EQ (other.getReceived().size(), 1u) << "one ping each";
}

TEST (MidiDiscovery, PingsWithTheModelIdentifierItIsGiven)
{
    Rig<midi::Midi> rig;
    auto& other = rig.addOther();
    rig.ports.addInput ("Synth");
    rig.ports.addOutput ("Synth", &other);

    // With one silent pair the search fails, but the ping still reaches the device, which records
    // its bytes.
    EXPECT_FALSE ((rig.link.findDevice (0x2a, {}) == core::SearchOutcome::taken));

    const auto received = other.getReceived();
    ASSERT_EQ (received.size(), 1u);
    // F0 00 7E 5A 00 2A 00 F7: a ping for model 2A.
    EXPECT_EQ (Bytes (received[0].getRawData(), received[0].getRawData() + received[0].getRawDataSize()),
               Bytes ({ 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x2a, 0x00, 0xf7 }));
}

TEST (MidiDiscovery, NoiseAndShortMessagesAreNoPingAnswer)
{
    Rig<SteppedMidi> rig;
    rig.ports.addInput ("Synth");
    rig.ports.addOutput ("Synth", &rig.addOther());
    // At the first look, noise and SysEx fragments arrive on the input opened for the pair. None
    // of them may count as an answer, so the search fails after that one look.
    rig.link.atLook = [&rig] (int waits) {
        if (waits == 1)
            for (const auto& message : noiseAndShortMessages())
                rig.receive (message);
    };

    EXPECT_FALSE ((rig.link.findDevice (zorvy, {}) == core::SearchOutcome::taken));
    EXPECT_EQ (rig.link.waits, 1) << "one look per pair";
}

TEST (MidiDiscovery, CloseLetsGoOfThePairAndItsName)
{
    Rig<midi::Midi> rig;
    rig.addPedal();
    ASSERT_TRUE ((rig.link.findDevice (zorvy, {}) == core::SearchOutcome::taken));

    // After close the name is cleared, every port is closed, and both send paths report false.
    rig.link.close();

    EXPECT_EQ (rig.deviceName(), juce::String());
    EXPECT_TRUE (everyOpenedPortIsClosed (rig.ports.getLog()));
    juce::Array<juce::uint8> reply;
    EXPECT_FALSE (rig.link.send (toArray (svnQuery)));
    EXPECT_FALSE (rig.link.sendAndWait (toArray (svnQuery), reply, svnPolls));
}

TEST (MidiDiscovery, StopRequestEndsTheSearchOnAThread)
{
    // Enough silent pairs to keep the search busy for seconds: pairs of one
    // name are pinged one round after another, 5 x 5 of them.
    constexpr int ports = 5;
    constexpr int pairs = ports * ports;
    // Five inputs and five outputs all named "Synth" give 25 same-name pairs, each tried in a
    // round of its own with a real wait for ping answers.
    Rig<midi::Midi> rig;
    for (int i = 0; i < ports; ++i)
    {
        rig.ports.addInput ("Synth");
        rig.ports.addOutput ("Synth", &rig.addOther());
    }

    struct Search : juce::Thread
    {
        explicit Search (midi::Midi& l) : juce::Thread ("Downloader"), link (l) {}
        // `found` starts true, so reading false shows that findDevice returned and reported no
        // device.
        void run() override { found = (link.findDevice (zorvy, {}) == core::SearchOutcome::taken); }
        midi::Midi& link;
        std::atomic<bool> found { true };
    } search (rig.link);

    search.startThread();
    // Waits until the thread has opened a pair, so the stop request arrives mid-search.
    ASSERT_TRUE (runUntil ([&] { return rig.ports.getLog().size() >= 2; }));

    // The Downloader's thread is given a time-out of this order to stop in.
    EXPECT_TRUE (search.stopThread (2000));
    EXPECT_FALSE (search.found);
    EXPECT_TRUE (everyOpenedPortIsClosed (rig.ports.getLog()));
    // Each pair that is tried logs four lines, so fewer than 4 x 25 lines shows the search stopped
    // early.
    EXPECT_LT (rig.ports.getLog().size(), 4 * pairs) << "not every pair was tried";
}

TEST (MidiSend, WrapsInnerBytesAndPassesFramesUnchanged)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        Bytes onWire;
    };
    // Inner bytes are framed with F0 and F7, data that is already a stored frame goes out
    // unchanged, and empty data still becomes an F0 F7 frame.
    const Case cases[] = {
        { "the SVN number query is wrapped", svnQuery, wire::svnQuery },
        { "a stored opening frame goes out as it is", wire::openingFrame, wire::openingFrame },
        { "a stored closing frame goes out as it is", wire::closingFrame, wire::closingFrame },
        { "no bytes go out as F0 F7", {}, { 0xf0, 0xf7 } },
    };

    // Out of boot mode, so that the closing frame does not make it restart.
    pedal::PedalSettings normalMode;
    normalMode.bootMode = false;
    Rig<midi::Midi> rig;
    auto& pedal = rig.addPedal (normalMode);
    ASSERT_TRUE ((rig.link.findDevice (zorvy, {}) == core::SearchOutcome::taken));

    for (const auto& c : cases)
    {
        EXPECT_TRUE (rig.link.send (toArray (c.bytes))) << c.what;
        // The pedal records each frame it receives; the last one is the frame just sent.
        EXPECT_EQ (toBytes (pedal.getRecord().getFrames().back().bytes), c.onWire) << c.what;
    }
}

TEST (MidiSend, NothingGoesOutWhileClosed)
{
    Rig<midi::Midi> rig;
    auto& other = rig.addOther();
    // A device is attached, but no search has run, so the link holds no pair.
    rig.ports.addOutput ("Synth", &other);

    EXPECT_FALSE (rig.link.send (toArray (svnQuery)));

    // The reply array starts filled, to show that a failed sendAndWait leaves it untouched.
    juce::Array<juce::uint8> reply (toArray (reply1162));
    EXPECT_FALSE (rig.link.sendAndWait (toArray (svnQuery), reply, svnPolls));
    EXPECT_EQ (toBytes (reply), reply1162) << "reply is not touched";
    EXPECT_TRUE (other.getReceived().empty());
}

TEST (MidiSendAndWait, ReturnsThePedalsReplyFrame)
{
    Rig<midi::Midi> rig;
    rig.addPedal();
    ASSERT_TRUE ((rig.link.findDevice (zorvy, {}) == core::SearchOutcome::taken));

    // The reply starts with a stray byte, to show that the pedal's reply replaces the contents
    // rather than being appended.
    juce::Array<juce::uint8> reply (toArray ({ 0x55 }));
    ASSERT_TRUE (rig.link.sendAndWait (toArray (svnQuery), reply, svnPolls));
    EXPECT_EQ (toBytes (reply), reply1100);
}

TEST (MidiSendAndWait, ReplyMustBeSeenAtOneOfTheLooksAfterZeroToPollsMinusOneWaits)
{
    struct Case
    {
        int polls;
        int replyAfterWaits;
        bool received;
        int waits;
    };
    // With 20 polls, the hook delivers the reply at wait n. A reply at wait 0 (right after the
    // send) through wait 19 is seen with n waits taken, while one at wait 20 comes after the last
    // poll, and the query fails with all 20 taken. With zero polls the query fails with no wait,
    // even for a reply delivered at once.
    const Case cases[] = {
        { 20, 0, true, 0 },
        { 20, 1, true, 1 },
        { 20, 19, true, 19 },
        { 20, 20, false, 20 }, // first seen after the last wait: too late
        { 20, 21, false, 20 },
        { 1, 0, true, 0 },
        { 1, 1, false, 1 },
        { 0, 0, false, 0 },
    };

    SteppedRig rig;
    ASSERT_TRUE (rig.found);

    for (const auto& c : cases)
    {
        // Reassigned for each row; the lambda captures the row by reference, and the row outlives
        // the query.
        rig.link.atLook = [&] (int waits) {
            if (waits == c.replyAfterWaits)
                rig.receive (sysExOf (reply1162));
        };

        juce::Array<juce::uint8> reply;
        EXPECT_EQ (rig.query (reply, c.polls), c.received) << c.polls << " polls, reply after " << c.replyAfterWaits;
        EXPECT_EQ (rig.link.waits, c.waits) << c.polls << " polls, reply after " << c.replyAfterWaits;
        if (c.received)
        {
            EXPECT_EQ (toBytes (reply), reply1162);
        }
    }
}

TEST (MidiSendAndWait, DiscardsReplyDataThatArrivedBeforeTheRequest)
{
    SteppedRig rig;
    ASSERT_TRUE (rig.found);
    // A reply that arrives while no query waits is dropped, so the next query, with the default 20
    // polls, finds nothing.
    rig.receive (sysExOf (reply1100));

    juce::Array<juce::uint8> reply;
    EXPECT_FALSE (rig.query (reply));

    rig.link.atLook = [&] (int waits) {
        if (waits == 3)
            rig.receive (sysExOf (reply1162));
    };
    // A stale reply just before the second query is dropped too; only the one delivered at wait 3
    // counts.
    rig.receive (sysExOf (reply1100));
    ASSERT_TRUE (rig.query (reply));
    EXPECT_EQ (toBytes (reply), reply1162);
}

TEST (MidiSendAndWait, ReplyHoldsTheFirstReplyFrameOnly)
{
    SteppedRig rig;
    ASSERT_TRUE (rig.found);
    rig.link.atLook = [&] (int waits) {
        if (waits == 0)
        {
            // Two replies arrive before the first poll; only the first is handed back.
            rig.receive (sysExOf (reply1162));
            rig.receive (sysExOf (reply1100));
        }
    };

    juce::Array<juce::uint8> reply;
    ASSERT_TRUE (rig.query (reply));
    EXPECT_EQ (toBytes (reply), reply1162);
    // The SVN number read from the reply is that of the first frame.
    EXPECT_EQ (midi::sysex::readSvnNumber (reply), 1162);
}

// A port system may hand over a piece of a SysEx, cut short of its F7, as a
// message of its own.
TEST (MidiSendAndWait, ReplyCutShortOfItsEndByteIsNoReply)
{
    SteppedRig rig;
    ASSERT_TRUE (rig.found);

    // F0 followed by the reply's inner bytes, with no F7.
    Bytes cutBytes { 0xf0 };
    cutBytes.insert (cutBytes.end(), reply1100.begin(), reply1100.end());
    const auto cut = rawMessage (cutBytes);
    // JUCE classes a message as SysEx by its first byte, so the link is handed it as one.
    ASSERT_TRUE (cut.isSysEx());

    rig.link.atLook = [&] (int waits) {
        if (waits == 0)
            rig.receive (cut);
        if (waits == 2)
            rig.receive (sysExOf (reply1162));
    };

    juce::Array<juce::uint8> reply;
    ASSERT_TRUE (rig.query (reply));
    EXPECT_EQ (rig.link.waits, 2) << "the cut reply ended the wait";
    EXPECT_EQ (toBytes (reply), reply1162);
}

TEST (MidiSendAndWait, ReplyBufferIsBounded)
{
    SteppedRig rig;
    ASSERT_TRUE (rig.found);
    auto flood = reply1162;
    // Pads the reply past the limit with filler bytes; it is then delivered three times at once.
    flood.resize (midi::Midi::maxReplyBufferSize + 1000, 0x11);
    rig.link.atLook = [&] (int waits) {
        if (waits == 0)
            for (int i = 0; i < 3; ++i)
                rig.receive (sysExOf (flood));
    };

    juce::Array<juce::uint8> reply;
    ASSERT_TRUE (rig.query (reply));
    // The reply is capped at the limit, and its start still reads as the first frame's SVN number.
    EXPECT_EQ (reply.size(), midi::Midi::maxReplyBufferSize);
    EXPECT_EQ (midi::sysex::readSvnNumber (reply), 1162);
}

TEST (MidiSendAndWait, NoiseShortMessagesAndPingAnswersAreNoReply)
{
    SteppedRig rig;
    ASSERT_TRUE (rig.found);

    // Runs once with no reply, which uses all 20 polls, and once with a reply at wait 5.
    for (const bool replyComes : { false, true })
    {
        rig.link.atLook = [&] (int waits) {
            // Every look floods the input with noise, fragments and a ping answer, none of which
            // may end the wait.
            for (const auto& message : noiseAndShortMessages())
                rig.receive (message);
            rig.receive (sysExOf (pingAnswer));
            if (replyComes && waits == 5)
                rig.receive (sysExOf (reply1162));
        };

        juce::Array<juce::uint8> reply;
        EXPECT_EQ (rig.query (reply), replyComes);
        EXPECT_EQ (rig.link.waits, replyComes ? 5 : svnPolls);
        if (replyComes)
        {
            EXPECT_EQ (toBytes (reply), reply1162);
        }
    }
}

TEST (MidiSendAndWait, StopRequestEndsTheWaitOnAThread)
{
    Rig<midi::Midi> rig;
    // The pedal stays silent on the query, so only the stop request can end the wait.
    rig.addPedal (SteppedRig::silentPedal());
    ASSERT_TRUE ((rig.link.findDevice (zorvy, {}) == core::SearchOutcome::taken));

    struct Query : juce::Thread
    {
        explicit Query (midi::Midi& l) : juce::Thread ("Downloader"), link (l) {}
        void run() override
        {
            juce::Array<juce::uint8> reply;
            // Far more polls than the 20 of the read back, so that only the stop ends it.
            replied = link.sendAndWait (toArray (svnQuery), reply, 100000);
        }
        midi::Midi& link;
        std::atomic<bool> replied { true };
    } query (rig.link);

    query.startThread();
    // Waits until the pedal has recorded a second frame, so that the stop request comes after the
    // query has gone out.
    ASSERT_TRUE (runUntil ([&] { return rig.pedal->getRecord().getFrames().size() >= 2; }));
    EXPECT_TRUE (query.stopThread (2000));
    // `replied` starts true, so reading false shows that sendAndWait returned without a reply.
    EXPECT_FALSE (query.replied);
}
