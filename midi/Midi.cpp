#include "midi/Midi.h"

#include "midi/SysexProtocol.h"
#include "protocol/Frame.h"


namespace midi
{
namespace
{
bool stopRequested()
{
    const auto* thread = juce::Thread::getCurrentThread();
    return thread != nullptr && thread->threadShouldExit();
}

juce::MidiMessage toMessage (const juce::Array<juce::uint8>& bytes)
{
    if (! bytes.isEmpty() && bytes.getFirst() == protocol::startByte)
        return juce::MidiMessage (bytes.begin(), bytes.size(), 0.0);

    // createSysExMessage copies from the pointer even for no bytes; never hand it null.
    static constexpr juce::uint8 nothing = 0;
    return juce::MidiMessage::createSysExMessage (bytes.isEmpty() ? &nothing : bytes.begin(), bytes.size());
}
} // namespace

Midi::Midi (std::unique_ptr<PortSystem> ports, timing::Clock& clockToUse)
    : portSystem (std::move (ports)),
      clock (clockToUse)
{
    jassert (portSystem != nullptr);
}

Midi::~Midi()
{
    close();
}

namespace
{
std::vector<core::Port> portsOf (const juce::Array<juce::MidiDeviceInfo>& devices)
{
    std::vector<core::Port> ports;
    for (const auto& device : devices)
        ports.push_back ({ device.name.toStdString(), device.identifier.toStdString() });
    return ports;
}
} // namespace

core::SearchOutcome Midi::findDevice (int newModelId, const core::PedalScope& scope)
{
    modelId.store (newModelId);
    answeringPedals.clear();

    core::PedalSearch search (portsOf (portSystem->getInputs()), portsOf (portSystem->getOutputs()));
    if (search.roundCount() == 0)
        return core::SearchOutcome::noneAnswered;

    close();

    AnsweredPairs answered;
    for (int round = 0; round < search.roundCount(); ++round)
        if (stopRequested() || ! pingRound (search, round, answered))
            return core::SearchOutcome::noneAnswered;

    answeringPedals = search.pedals();
    const auto choice = search.choose (scope);
    if (choice.outcome != core::SearchOutcome::taken)
        return choice.outcome;

    const auto& chosen = answeringPedals[static_cast<size_t> (choice.pedal)];
    pair = std::move (answered[chosen.pair.order]);
    deviceName = juce::String (chosen.name);
    linkedIdentity = chosen.identity;
    return choice.outcome;
}

std::vector<core::Pedal> Midi::getAnsweringPedals()
{
    return answeringPedals;
}

juce::StringArray Midi::listPorts()
{
    juce::StringArray ports;
    for (const auto& name : portSystem->getInputNames())
        ports.add ("in " + name);
    for (const auto& name : portSystem->getOutputNames())
        ports.add ("out " + name);
    return ports;
}

// Opens the round's pairs, pings them all, looks once after the wait and
// keeps those that answered. The others close; as a pair that answered keeps
// its input open meanwhile, ALSA's input thread never stops between them
// (see close()). False on a stop request.
bool Midi::pingRound (core::PedalSearch& search, int round, AnsweredPairs& answered)
{
    std::vector<std::pair<core::PortPairCandidate, std::unique_ptr<PortPair>>> opened;
    for (const auto& candidate : search.pairsToPing (round))
    {
        auto candidatePair = std::make_unique<PortPair> (*this, modelId);
        if (candidatePair->open (*portSystem, candidate.input, candidate.output))
            opened.emplace_back (candidate, std::move (candidatePair));
    }

    if (opened.empty())
        return true;

    const auto ping = toMessage (sysex::buildPing (static_cast<juce::uint8> (modelId.load())));
    for (auto& [candidate, candidatePair] : opened)
        candidatePair->send (ping);

    // One look after the wait: an answer that comes later counts for nothing.
    if (! clock.pause (pingAnswerWaitMs))
        return false;

    for (auto& [candidate, candidatePair] : opened)
    {
        if (! candidatePair->hasAnswered())
            continue;

        search.noteAnswer (candidate);
        answered[candidate.order] = std::move (candidatePair);
    }

    return true;
}

// Both ports go before anything is opened again. On ALSA, an input opened
// while JUCE's MIDI thread of a just-closed one is still ending stays silent
// if the client keeps another port open; with no port left, the next pair
// starts on a fresh client.
void Midi::close()
{
    deviceName = juce::String();
    linkedIdentity.clear();
    pair.reset();
}

void Midi::getDeviceName (juce::String& name)
{
    name = deviceName;
}

std::string Midi::getLinkedIdentity()
{
    return linkedIdentity;
}

bool Midi::send (const juce::Array<juce::uint8>& bytes)
{
    if (! isOpen())
        return false;

    pair->send (toMessage (bytes));
    return true;
}

bool Midi::sendAndWait (const juce::Array<juce::uint8>& request, juce::Array<juce::uint8>& reply, int polls)
{
    if (! isOpen())
        return false;

    clearReplies();
    send (request);

    // Reply data counts when it is seen at one of the looks made after 0 to
    // polls - 1 sleeps; first seen after the last sleep, it is too late.
    while (! replyReceived.load())
    {
        if (polls <= 0)
            return false;

        --polls;
        if (! clock.pause (pollIntervalMs))
            return false;
    }

    if (polls <= 0)
        return false;

    copyFirstReplyFrame (reply);
    return true;
}

void Midi::clearReplies()
{
    const juce::ScopedLock sl (replyLock);
    replyReceived.store (false);
    replyBuffer.clear();
    replyBuffer.minimiseStorageOverheads();
    firstReplyFrameSize = 0;
}

void Midi::replyArrived (const juce::uint8* data, int size)
{
    const juce::ScopedLock sl (replyLock);
    const auto stored = juce::jmin (size, maxReplyBufferSize - replyBuffer.size());
    if (stored <= 0)
        return;

    replyBuffer.addArray (data, stored);
    if (firstReplyFrameSize == 0)
        firstReplyFrameSize = stored;

    replyReceived.store (true);
}

void Midi::copyFirstReplyFrame (juce::Array<juce::uint8>& reply)
{
    reply.clear();
    reply.minimiseStorageOverheads();

    const juce::ScopedLock sl (replyLock);
    reply.addArray (replyBuffer.begin(), firstReplyFrameSize);
}

int Midi::getReplyBufferSize() const
{
    const juce::ScopedLock sl (replyLock);
    return replyBuffer.size();
}

bool Midi::isOpen() const
{
    return pair != nullptr;
}

juce::String Midi::describeMissingSystem()
{
    return portSystem->describeMissingSystem();
}
} // namespace midi
