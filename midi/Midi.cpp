#include "midi/Midi.h"

#include "midi/SysexProtocol.h"
#include "protocol/Frame.h"

#include <algorithm>
#include <map>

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

bool Midi::findDevice (int newModelId, const SearchScope& scope)
{
    modelId.store (newModelId);
    answeringDevices.clear();

    const auto rounds = dealIntoRounds (portSystem->getInputNames(), portSystem->getOutputNames());
    if (rounds.empty())
        return false;

    close();

    std::vector<Answer> answers;
    for (const auto& round : rounds)
        if (stopRequested() || ! pingRound (round, answers))
            return false;

    nameAnswers (answers);
    for (const auto& answer : answers)
        answeringDevices.add (answer.name);

    auto* chosen = chooseAnswer (answers, scope);
    if (chosen == nullptr)
        return false;

    pair = std::move (chosen->pair);
    deviceName = chosen->name;
    return true;
}

juce::StringArray Midi::getAnsweringDevices()
{
    return answeringDevices;
}

// In the order of the search; a name that answers more than once gets its
// count added from the second answer on, so that every pedal has a name of
// its own.
void Midi::nameAnswers (std::vector<Answer>& answers)
{
    std::sort (answers.begin(), answers.end(), [] (const Answer& a, const Answer& b) { return a.candidate->order < b.candidate->order; });

    std::map<juce::String, int> answersOfName;
    for (auto& answer : answers)
    {
        const auto count = ++answersOfName[answer.name];
        if (count > 1)
            answer.name << " (" << count << ")";
    }
}

Midi::Answer* Midi::chooseAnswer (std::vector<Answer>& answers, const SearchScope& scope)
{
    const auto allowed = [&scope] (const Answer& answer) {
        return ! scope.otherDevices.contains (answer.name)
               && (scope.onlyDevice.isEmpty() || answer.name == scope.onlyDevice);
    };

    Answer* first = nullptr;
    for (auto& answer : answers)
    {
        if (! allowed (answer))
            continue;
        if (answer.name == scope.preferredDevice)
            return &answer;
        if (first == nullptr)
            first = &answer;
    }
    return first;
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

// The pairs of equal name, in the order inputs x outputs, dealt into rounds:
// round r holds the r-th pair of each name. An answer on an input cannot tell
// which of two equally named outputs was pinged, so such pairs never share a
// round; pairs of different names do. With one pair per name, as on most
// computers, the whole search is one round and one look.
std::vector<Midi::Round> Midi::dealIntoRounds (const juce::StringArray& inputNames, const juce::StringArray& outputNames)
{
    std::vector<Round> rounds;
    std::map<juce::String, size_t> pairsOfName;
    int order = 0;

    for (int i = 0; i < inputNames.size(); ++i)
    {
        for (int j = 0; j < outputNames.size(); ++j)
        {
            if (inputNames[i].compare (outputNames[j]) != 0)
                continue;

            auto& round = pairsOfName[inputNames[i]];
            if (round == rounds.size())
                rounds.emplace_back();

            rounds[round++].push_back ({ order++, i, j, inputNames[i] });
        }
    }

    return rounds;
}

// Opens the round's pairs, pings them all, looks once after the wait and
// keeps those that answered. The others close; as a pair that answered keeps
// its input open meanwhile, ALSA's input thread never stops between them
// (see close()). A pair that shares a port with one that answered is not
// another pedal, and is not opened. False on a stop request.
bool Midi::pingRound (const Round& round, std::vector<Answer>& answers)
{
    std::vector<std::pair<const Candidate*, std::unique_ptr<PortPair>>> opened;
    for (const auto& candidate : round)
    {
        if (sharesAPort (candidate, answers))
            continue;

        auto candidatePair = std::make_unique<PortPair> (*this, modelId);
        if (candidatePair->open (*portSystem, candidate.input, candidate.output))
            opened.emplace_back (&candidate, std::move (candidatePair));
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
        if (candidatePair->hasAnswered())
            answers.push_back ({ std::move (candidatePair), candidate, candidate->name });

    return true;
}

bool Midi::sharesAPort (const Candidate& candidate, const std::vector<Answer>& answers)
{
    return std::any_of (answers.begin(), answers.end(), [&candidate] (const Answer& answer) {
        return answer.candidate->input == candidate.input || answer.candidate->output == candidate.output;
    });
}

// Both ports go before anything is opened again. On ALSA, an input opened
// while JUCE's MIDI thread of a just-closed one is still ending stays silent
// if the client keeps another port open; with no port left, the next pair
// starts on a fresh client.
void Midi::close()
{
    deviceName = juce::String();
    pair.reset();
}

void Midi::getDeviceName (juce::String& name)
{
    name = deviceName;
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
