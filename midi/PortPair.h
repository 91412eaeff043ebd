#pragma once

#include "midi/PortSystem.h"
#include "midi/ReplyReceiver.h"

#include <atomic>
#include <memory>

namespace midi
{
// An input and an output of equal name, opened together: one candidate while
// the link searches, the pedal's pair once found.
//
// The pair is its input's callback, and the one place where what comes in is
// told apart. Several pairs are pinged at once, and their inputs may call
// back on different threads, so each pair notes a ping answer in a flag of
// its own; a reply goes on to `link`; everything else is dropped here.
class PortPair final : public juce::MidiInputCallback
{
public:
    // `modelId` is the link's: the identifier that answers must carry.
    PortPair (ReplyReceiver& link, const std::atomic<int>& modelId);
    ~PortPair() override;

    // Opens and starts input `inputIndex`, then output `outputIndex`, of the
    // port system's last lists. False when either fails to open; nothing of
    // the pair stays open then.
    bool open (PortSystem& ports, int inputIndex, int outputIndex);

    void send (const juce::MidiMessage& message);

    // Whether a ping answer has come in on this pair's input.
    bool hasAnswered() const;

    // Called on the port system's thread.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;

private:
    void closePorts();

    ReplyReceiver& link;
    const std::atomic<int>& modelId;
    std::atomic<bool> answered { false };
    std::unique_ptr<InputPort> input;
    std::unique_ptr<OutputPort> output;

    JUCE_DECLARE_NON_COPYABLE (PortPair)
};
} // namespace midi
