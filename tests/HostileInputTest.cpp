#include "midi/Midi.h"
#include "pedal/VirtualPedal.h"
#include "pedal/VirtualPedalPorts.h"
#include "protocol/SvnNumber.h"
#include "support/UpdateRun.h"
#include "support/WireBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

// Whole unattended updates against the virtual pedal while the pedal's port
// also carries hostile input: each case must end with its verdict, and the
// link's reply buffer must stay within its bound.

namespace
{
using Messages = std::vector<juce::MidiMessage>;
using testing_support::failureText;
using testing_support::successText;

using wire::zorvy;
constexpr juce::uint8 otherModel = 0x1c;
constexpr juce::uint8 replyCommand = 0x02; // any command but the ping answer's is reply data
constexpr juce::int32 imageRevision = 1162;
constexpr juce::int32 strangerRevision = 7;

juce::MidiMessage raw (std::initializer_list<juce::uint8> bytes)
{
    const juce::Array<juce::uint8> array (bytes);
    return juce::MidiMessage (array.begin(), array.size());
}

juce::MidiMessage frame (juce::uint8 modelId, juce::uint8 command, const protocol::Bytes& payload = {})
{
    const auto data = protocol::buildFrameData (modelId, command, payload);
    return juce::MidiMessage::createSysExMessage (data.data(), static_cast<int> (data.size()));
}

// A reply carrying `revision`, packed, and `padding` zero bytes after it.
juce::MidiMessage replyWith (juce::int32 revision, int padding = 0)
{
    auto payload = protocol::svnReplyPayload (revision);
    payload.resize (payload.size() + static_cast<size_t> (padding));
    return frame (zorvy, replyCommand, payload);
}

// The Zorvy's reply to the SVN number query carrying revision 7, without its F7.
juce::MidiMessage cutReply()
{
    return raw ({ 0xf0, 0x00, 0x7e, 0x5a, 0x00, zorvy, replyCommand, 0x00, 0x07, 0x00, 0x00, 0x00 });
}

Messages repeated (const Messages& messages, int times)
{
    Messages all;
    for (int i = 0; i < times; ++i)
        all.insert (all.end(), messages.begin(), messages.end());
    return all;
}

const Messages otherMakersAndModels {
    raw ({ 0xf0, 0x00, 0x7e, 0x5b, 0x00, zorvy, replyCommand, 0x00, 0x07, 0x00, 0x00, 0x00, 0xf7 }), // another maker
    raw ({ 0xf0, 0x00, 0x7e, 0x5a, 0x01, zorvy, replyCommand, 0x00, 0x07, 0x00, 0x00, 0x00, 0xf7 }), // another device byte
    frame (otherModel, replyCommand, { 0x00, 0x07, 0x00, 0x00, 0x00 }),
    frame (otherModel, protocol::pingAnswerCommand),
    raw ({ 0xf0, 0x43, 0x10, 0x4c, 0x00, 0x00, 0x7e, 0x00, 0xf7 }), // a one-byte maker identifier
};

const Messages emptyAndShortSysEx {
    raw ({ 0xf0, 0xf7 }),
    raw ({ 0xf0, 0x00, 0xf7 }),
    raw ({ 0xf0, 0x00, 0x7e, 0x5a, 0xf7 }),
    raw ({ 0xf0, 0x00, 0x7e, 0x5a, 0x00, zorvy, 0xf7 }), // the header without a command byte
};

const Messages notesAndClock {
    juce::MidiMessage::noteOn (1, 64, static_cast<juce::uint8> (100)),
    juce::MidiMessage::midiClock(),
    juce::MidiMessage::noteOff (1, 64),
    juce::MidiMessage::controllerEvent (1, 7, 100),
    juce::MidiMessage::midiStart(),
    raw ({ 0xfe }), // active sensing
};

// What the pedal's port carries besides the pedal's own answers, by the
// moment it arrives at.
struct HostileCase
{
    const char* name;
    Messages withEveryPing;
    Messages withEveryDataFrame;
    Messages beforeReply; // after the SVN number query, before the pedal's answer
    Messages afterReply;
    std::optional<juce::MidiMessage> reply; // stands in for the pedal's answer
    const char* verdict;
    bool fillsReplyBuffer; // whether the link's bound must have been reached
};

// The pedal's ports, with the case's input added around what the pedal says.
class HostilePorts : public pedal::PedalPorts, private pedal::MidiSink
{
public:
    HostilePorts (pedal::VirtualPortSystem& system, const HostileCase& caseToPlay) : inner (system), hostile (caseToPlay) {}

    void appear (const juce::String& name, pedal::MidiSink& receiver) override
    {
        pedalSide.store (&receiver);
        inner.appear (name, *this);
    }

    void disappear() override { inner.disappear(); }

    void sendToHost (const juce::MidiMessage& message) override
    {
        if (! isCommand (message, replyCommand))
        {
            inner.sendToHost (message);
            return;
        }

        inner.sendToHost (hostile.reply.value_or (message));
        sendAll (hostile.afterReply);
    }

private:
    // Called on the thread that carries the host's messages.
    void receive (const juce::MidiMessage& message) override
    {
        if (isCommand (message, protocol::pingCommand))
            sendAll (hostile.withEveryPing);
        else if (isCommand (message, protocol::blockCommand))
            sendAll (hostile.withEveryDataFrame);
        else if (isCommand (message, protocol::svnNumberCommand))
            sendAll (hostile.beforeReply);

        pedalSide.load()->receive (message);
    }

    static bool isCommand (const juce::MidiMessage& message, juce::uint8 command)
    {
        return protocol::isPedalFrame (message.getSysExData(), static_cast<size_t> (std::max (0, message.getSysExDataSize())), zorvy)
               && message.getSysExData()[protocol::commandOffset] == command;
    }

    void sendAll (const Messages& messages)
    {
        for (const auto& message : messages)
            inner.sendToHost (message);
    }

    pedal::VirtualPedalPorts inner;
    const HostileCase& hostile;
    std::atomic<pedal::MidiSink*> pedalSide { nullptr };
};

// Remembers the most bytes that the link held for replies after any reply.
class WatchedMidi : public midi::Midi
{
public:
    using midi::Midi::Midi;

    void replyArrived (const juce::uint8* data, int size) override
    {
        midi::Midi::replyArrived (data, size);
        const auto held = getReplyBufferSize();
        if (held > peakReplyBufferSize.load())
            peakReplyBufferSize.store (held);
    }

    std::atomic<int> peakReplyBufferSize { 0 };
};

// The program without its windows, updating the pedal unattended, in
// simulated time.
struct HostileRun
{
    explicit HostileRun (const HostileCase& hostile)
        : ports (new pedal::VirtualPortSystem (clock)),
          link (new WatchedMidi (std::unique_ptr<midi::PortSystem> (ports), clock)),
          session (std::unique_ptr<midi::MidiIf> (link), clock, engine::SessionOptions().withRun (protocol::RunKind::automatic)),
          pedalPorts (*ports, hostile),
          pedal ({}, pedalPorts, clock)
    {
        pedal.start();
        view = &session.start<testing_support::Recording<view::ViewInterface>>();
    }

    ~HostileRun() { session.stop(); }
    HostileRun (const HostileRun&) = delete;
    HostileRun& operator= (const HostileRun&) = delete;

    juce::StringArray verdicts() const { return testing_support::verdictsIn (*view); }

    testing_support::SimulatedClock clock;
    // Both owned by the session: the ports by the link.
    pedal::VirtualPortSystem* ports;
    WatchedMidi* link;
    // Before the pedal, which takes its ports away as it goes.
    engine::UpdateSession session;
    HostilePorts pedalPorts;
    pedal::VirtualPedal pedal;
    // Made by the session once the pedal is there.
    const testing_support::Recording<view::ViewInterface>* view = nullptr;
};

class HostileInput : public ::testing::TestWithParam<HostileCase>
{
};

std::string caseName (const ::testing::TestParamInfo<HostileCase>& info)
{
    return info.param.name;
}

const Messages everyKind = [] {
    Messages all = otherMakersAndModels;
    all.insert (all.end(), emptyAndShortSysEx.begin(), emptyAndShortSysEx.end());
    all.insert (all.end(), notesAndClock.begin(), notesAndClock.end());
    all.push_back (cutReply());
    return all;
}();

// A matching reply frame of some 200 bytes that carries the wrong revision.
const juce::MidiMessage strangerReply = replyWith (strangerRevision, 190);
} // namespace

TEST_P (HostileInput, EndsWithItsVerdictAndKeepsTheReplyBufferBounded)
{
    const auto& c = GetParam();
    HostileRun run (c);

    ASSERT_TRUE (testing_support::runUntil (run.clock, [&] { return ! run.verdicts().isEmpty(); }, 60000));
    EXPECT_EQ (run.verdicts()[0], c.verdict);
    EXPECT_EQ (run.session.getResult(), c.verdict == successText ? 0 : -1);

    const auto peak = run.link->peakReplyBufferSize.load();
    EXPECT_LE (peak, midi::Midi::maxReplyBufferSize);
    if (c.fillsReplyBuffer)
    {
        EXPECT_EQ (peak, midi::Midi::maxReplyBufferSize);
    }
}

INSTANTIATE_TEST_SUITE_P (
    WholeUpdates, HostileInput,
    ::testing::Values (
        HostileCase { "Quiet", {}, {}, {}, {}, {}, successText, false },
        HostileCase { "OtherMakersAndModels", otherMakersAndModels, otherMakersAndModels, otherMakersAndModels, otherMakersAndModels, {}, successText, false },
        HostileCase { "EmptyAndShortSysEx", emptyAndShortSysEx, emptyAndShortSysEx, emptyAndShortSysEx, emptyAndShortSysEx, {}, successText, false },
        HostileCase { "NotesAndClockInBetween", notesAndClock, notesAndClock, notesAndClock, notesAndClock, {}, successText, false },
        HostileCase { "SysExCutInTheMiddle", { cutReply() }, { cutReply() }, { cutReply() }, {}, {}, successText, false },
        HostileCase { "AllOfItAtOnce", everyKind, everyKind, everyKind, everyKind, {}, successText, false },
        HostileCase { "ReplyWithoutPayload", {}, {}, {}, {}, frame (zorvy, replyCommand), failureText, false },
        HostileCase { "OneByteReply", {}, {}, {}, {}, frame (zorvy, replyCommand, { 0x0a }), failureText, false },
        HostileCase { "ReplyOfManyKilobytes", {}, {}, {}, {}, replyWith (imageRevision, 100 * 1024), successText, true },
        HostileCase { "FloodDuringTheTransfer", {}, repeated ({ strangerReply }, 4), {}, {}, {}, successText, true },
        HostileCase { "FloodDuringTheReadBackAfterTheReply", {}, {}, {}, repeated ({ strangerReply }, 400), {}, successText, true },
        HostileCase { "PingAnswersBeforeTheReply", {}, {}, repeated ({ frame (zorvy, protocol::pingAnswerCommand) }, 200), {}, {}, successText, false },
        // The first matching reply after the query is the pedal's, whoever sent it.
        HostileCase { "StrangerReplyBeforeThePedals", {}, {}, { strangerReply }, {}, {}, failureText, false }),
    caseName);
