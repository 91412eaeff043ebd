#pragma once

#include "pedal/PedalPorts.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <deque>
#include <memory>
#include <optional>

namespace emulator
{
// The pedal's ports as real MIDI ports that other programs see, made with
// JUCE's createNewDevice (ALSA sequencer ports on Linux).
//
// What the host sends is handed to the receiver on a thread of this class,
// not on JUCE's MIDI thread: the pedal deletes its ports from inside
// receive() when it restarts, and deleting a JUCE port on JUCE's MIDI
// thread, inside its callback and under its lock, can tear down the thread's
// own ALSA client beneath it.
class JucePedalPorts : public pedal::PedalPorts,
                       private juce::MidiInputCallback,
                       private juce::Thread
{
public:
    JucePedalPorts();
    ~JucePedalPorts() override;

    // Called on any thread but JUCE's MIDI thread.
    void appear (const juce::String& name, pedal::MessageSink& receiver) override;
    void disappear() override;
    void sendToHost (const juce::MidiMessage& message) override;

    // Whether both ports exist; false after appear() when the system has no
    // MIDI sequencer.
    bool areShown() const;

private:
    // Called on JUCE's MIDI thread: queue the message, nothing else.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void run() override;
    bool deliverNext();

    static constexpr int stopTimeoutMs = 2000;

    // Guards the ports and the receiver, and is held while a message is
    // handed over, so that disappear() waits for a delivery in progress.
    // JUCE's MIDI thread never takes it.
    juce::CriticalSection portLock;
    std::unique_ptr<juce::MidiInput> input;
    std::unique_ptr<juce::MidiOutput> output;
    pedal::MessageSink* receiver = nullptr;

    juce::CriticalSection queueLock;
    std::deque<juce::MidiMessage> queue;
};
} // namespace emulator
