#include "midi/Midi.h"

#include "midi/SysexProtocol.h"

#include <cmath>

namespace midi
{
namespace
{
bool stopRequested()
{
    const auto* thread = juce::Thread::getCurrentThread();
    return thread != nullptr && thread->threadShouldExit();
}

// A SysEx without its F7 is a piece of one that was cut short, even when a
// port system hands it over as a message of its own; pieces are not looked at.
bool isWholeSysEx (const juce::MidiMessage& message)
{
    const auto size = message.getRawDataSize();
    return message.isSysEx() && size >= 2 && message.getRawData()[size - 1] == sysex::endByte;
}

juce::MidiMessage toMessage (const juce::Array<juce::uint8>& bytes)
{
    if (! bytes.isEmpty() && bytes.getFirst() == sysex::startByte)
        return juce::MidiMessage (bytes.begin(), bytes.size(), 0.0);

    // createSysExMessage copies from the pointer even for no bytes; never hand it null.
    static constexpr juce::uint8 nothing = 0;
    return juce::MidiMessage::createSysExMessage (bytes.isEmpty() ? &nothing : bytes.begin(), bytes.size());
}
} // namespace

Midi::Midi (std::unique_ptr<PortSystem> ports)
    : portSystem (std::move (ports))
{
    jassert (portSystem != nullptr);
}

Midi::~Midi()
{
    close();
}

bool Midi::findDevice (int newModelId)
{
    modelId.store (newModelId);
    pingAnswered.store (false);

    const auto inputNames = portSystem->getInputNames();
    const auto outputNames = portSystem->getOutputNames();

    for (int i = 0; i < inputNames.size(); ++i)
    {
        for (int j = 0; j < outputNames.size(); ++j)
        {
            if (inputNames[i].compare (outputNames[j]) != 0)
                continue;

            if (stopRequested())
                return false;

            if (probePair (i, j))
            {
                deviceName = inputNames[i];
                return true;
            }

            close();
        }
    }

    return false;
}

bool Midi::probePair (int inputIndex, int outputIndex)
{
    input = portSystem->openInput (inputIndex, *this);
    if (input == nullptr)
        return false;

    output = portSystem->openOutput (outputIndex);
    if (output == nullptr)
        return false;

    send (sysex::buildPing (static_cast<juce::uint8> (modelId.load())));

    // One look after the wait: an answer that comes later is not this pair's.
    return pause (pingAnswerWaitMs) && pingAnswered.load();
}

// Both ports go before anything is opened again. On ALSA, an input opened
// while JUCE's MIDI thread of a just-closed one is still ending stays silent
// if the client keeps another port open; with no port left, the next pair
// starts on a fresh client.
void Midi::close()
{
    deviceName = juce::String();
    input.reset();
    output.reset();
    pingAnswered.store (false);
}

void Midi::getDeviceName (juce::String& name)
{
    name = deviceName;
}

bool Midi::send (const juce::Array<juce::uint8>& bytes)
{
    if (! isOpen())
        return false;

    output->send (toMessage (bytes));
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
        if (! pause (pollIntervalMs))
            return false;
    }

    if (polls <= 0)
        return false;

    copyFirstReplyFrame (reply);
    return true;
}

void Midi::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    if (! isWholeSysEx (message))
        return;

    const auto* data = message.getSysExData();
    const auto size = message.getSysExDataSize();

    switch (sysex::classify (data, size, static_cast<juce::uint8> (modelId.load())))
    {
        case sysex::FrameKind::ignored:
            return;
        case sysex::FrameKind::pingAnswer:
            pingAnswered.store (true);
            return;
        case sysex::FrameKind::replyData:
            storeReply (data, size);
            return;
    }
}

bool Midi::pause (int milliseconds)
{
    auto* thread = juce::Thread::getCurrentThread();
    if (thread == nullptr)
    {
        juce::Thread::sleep (milliseconds);
        return true;
    }

    // wait() also returns on a notify() meant for someone else; wait out the rest.
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
    for (;;)
    {
        if (thread->threadShouldExit())
            return false;

        const auto left = end - juce::Time::getMillisecondCounterHiRes();
        if (left <= 0.0)
            return true;

        thread->wait (juce::jmax (1, static_cast<int> (std::ceil (left))));
    }
}

void Midi::clearReplies()
{
    const juce::ScopedLock sl (replyLock);
    replyReceived.store (false);
    replyBuffer.clear();
    replyBuffer.minimiseStorageOverheads();
    firstReplyFrameSize = 0;
}

void Midi::storeReply (const juce::uint8* data, int size)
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
    return input != nullptr && output != nullptr;
}
} // namespace midi
