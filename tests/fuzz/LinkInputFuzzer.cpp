// Feeds arbitrary bytes to the link's input callback while the link searches
// for the pedal and while it waits for the reply to the SVN number query.
//
// The input is a run of chunks: a kind byte, a length byte, then that many
// bytes. Kind bit 0 picks how the bytes arrive: as a byte stream cut into
// messages by JUCE's own MidiDataConcatenator (running status, SysEx cut by
// other status bytes, real-time bytes in between), or as one whole SysEx
// message around them. The other bits repeat the chunk, for floods. The first
// byte of the input says how many chunks arrive during the search; the rest
// arrive during the read back, one chunk per poll and what is left at the last.

#include "midi/Midi.h"
#include "midi/SysexProtocol.h"
#include "support/WireBytes.h"
#include "timing/Clock.h"

#include <juce_audio_basics/midi/juce_MidiDataConcatenator.h>

#include <cstdlib>

namespace
{
namespace sysex = midi::sysex;

using wire::zorvy;
constexpr int svnPolls = 20;
const juce::String pedalName = "Zorvy boot";

void require (bool condition)
{
    if (! condition)
        std::abort();
}

class NoOutput : public midi::OutputPort
{
public:
    void send (const juce::MidiMessage&) override {}
};

// Where the pedal's input delivers: the callback given when it was last opened.
struct InputRoute
{
    juce::MidiInputCallback* callback = nullptr;
};

// One pair of ports named like the pedal; nothing is sent anywhere.
class OnePair : public midi::PortSystem
{
public:
    explicit OnePair (InputRoute& routeIn) : route (routeIn) {}

    juce::Array<juce::MidiDeviceInfo> getInputs() override { return { { pedalName, "pedal in" } }; }
    juce::Array<juce::MidiDeviceInfo> getOutputs() override { return { { pedalName, "pedal out" } }; }

    std::unique_ptr<midi::InputPort> openInput (int, juce::MidiInputCallback& callback) override
    {
        route.callback = &callback;
        return std::make_unique<midi::InputPort>();
    }

    std::unique_ptr<midi::OutputPort> openOutput (int) override { return std::make_unique<NoOutput>(); }

private:
    InputRoute& route;
};

class Chunks
{
public:
    Chunks (const juce::uint8* dataIn, size_t sizeIn) : data (dataIn), size (sizeIn) {}

    bool atEnd() const { return position + 2 > size; }

    // Delivers the next chunk to `input` as the MIDI input thread would.
    void deliverNext (juce::MidiInputCallback& input)
    {
        if (atEnd())
            return;

        const auto kind = data[position];
        const auto length = juce::jmin<size_t> (data[position + 1], size - position - 2);
        const auto* bytes = data + position + 2;
        position += 2 + length;

        const auto repeats = 1 + (kind >> 1);
        for (int i = 0; i < repeats; ++i)
        {
            if ((kind & 1) == 0)
                stream.pushMidiData (bytes, static_cast<int> (length), 0.0, static_cast<juce::MidiInput*> (nullptr), input);
            else
                input.handleIncomingMidiMessage (nullptr, juce::MidiMessage::createSysExMessage (bytes, static_cast<int> (length)));
        }
    }

private:
    const juce::uint8* const data;
    const size_t size;
    size_t position = 1;
    juce::MidiDataConcatenator stream { 256 };
};

// The link's time: the fuzzer's chunks arrive at its waits instead of time passing.
class FeedingClock : public timing::Clock
{
public:
    FeedingClock (InputRoute& routeIn, Chunks& chunksIn, int chunksInSearch) : route (routeIn), chunks (chunksIn), searchChunks (chunksInSearch) {}

    double now() override { return 0.0; }

    bool pause (int milliseconds) override
    {
        require (route.callback != nullptr);
        auto& input = *route.callback;
        if (milliseconds == midi::Midi::pingAnswerWaitMs)
        {
            for (int i = 0; i < searchChunks; ++i)
                chunks.deliverNext (input);
            // The search must end with the pair found, so that the read back runs too.
            input.handleIncomingMidiMessage (nullptr, juce::MidiMessage (wire::pingAnswer.data(), static_cast<int> (wire::pingAnswer.size())));
            return true;
        }

        if (++polls == svnPolls)
            while (! chunks.atEnd())
                chunks.deliverNext (input);
        else
            chunks.deliverNext (input);
        return true;
    }

    // The link never waits for work, nor starts threads.
    void waitUntil (juce::Thread&, double) override {}
    void wake (juce::Thread&) override {}
    void threadStarting() override {}
    void threadEnding() override {}

private:
    InputRoute& route;
    Chunks& chunks;
    const int searchChunks;
    int polls = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const juce::uint8* data, size_t size)
{
    if (size == 0)
        return 0;

    Chunks chunks (data, size);
    InputRoute route;
    FeedingClock clock (route, chunks, data[0]);
    midi::Midi link (std::make_unique<OnePair> (route), clock);
    require ((link.findDevice (zorvy, {}) == core::SearchOutcome::taken));

    juce::Array<juce::uint8> reply;
    if (link.sendAndWait (sysex::buildSvnNumberQuery (zorvy), reply, svnPolls))
    {
        // What the link hands over is one whole reply frame of this pedal, within its bound.
        require (reply.size() <= midi::Midi::maxReplyBufferSize);
        require (sysex::classify (reply.begin(), reply.size(), zorvy) == sysex::FrameKind::replyData);
        sysex::readSvnNumber (reply);
    }

    link.close();
    return 0;
}
