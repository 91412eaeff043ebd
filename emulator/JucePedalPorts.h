#pragma once

#include "pedal/PedalPorts.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>
#include <vector>

namespace emulator
{
// The pedal's ports as real MIDI ports that other programs see, made with
// JUCE's createNewDevice (ALSA sequencer ports on Linux).
//
// What the host sends reaches the receiver on JUCE's MIDI thread, so that
// the pedal stamps each frame's arrival as early as a program can see it.
// The pedal deletes its ports from inside receive() when it restarts; JUCE
// must not delete a port on its MIDI thread, inside the callback, since the
// last port takes the thread's ALSA client with it. Ports that go then are
// deleted by a thread of this class instead.
//
// A real pedal receives on hardware of its own. The emulator shares the
// host's processors with the sender, whose load can hold up JUCE's MIDI
// thread and so shift the arrival times that the pedal records. With
// `ReceivePriority::realTime` that thread runs at real-time priority where
// the system allows it (as root), so the times are close to the port's own.
class JucePedalPorts : public pedal::PedalPorts,
                       private juce::MidiInputCallback,
                       private juce::Thread
{
public:
    enum class ReceivePriority
    {
        normal,
        realTime
    };

    explicit JucePedalPorts (ReceivePriority receiving);
    ~JucePedalPorts() override;

    // Called on any thread.
    void appear (const juce::String& name, pedal::MidiSink& receiver) override;
    // The destructor takes the ports away with this class's own, on purpose.
    // cppcheck-suppress virtualCallInConstructor
    void disappear() override;
    void sendToHost (const juce::MidiMessage& message) override;

    // Whether both ports exist; false after appear() when the system has no
    // MIDI sequencer.
    bool areShown() const;

private:
    struct Devices
    {
        std::unique_ptr<juce::MidiInput> input;
        std::unique_ptr<juce::MidiOutput> output;
    };

    // Called on JUCE's MIDI thread.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    // Deletes the ports that went from inside a callback.
    void run() override;
    static void tellIdentities (const juce::String& name, const Devices& made);
    Devices takeDevices();
    void raiseReceivingThreadOnce() const;
    void deleteDevices (Devices& gone);

    static constexpr int stopTimeoutMs = 2000;

    const ReceivePriority receivePriority;

    // Makes and deletes JUCE ports one at a time: JUCE's ALSA client is not
    // safe to make and tear down from two threads at once. JUCE's MIDI
    // thread never takes it.
    juce::CriticalSection deviceLock;

    // Guards the ports and the receiver, and is held while a message is
    // handed to the receiver, so that taking the ports away waits for a
    // delivery in progress. Never held while JUCE makes or deletes a port.
    juce::CriticalSection portLock;
    Devices devices;
    pedal::MidiSink* receiver = nullptr;

    juce::CriticalSection goneLock;
    std::vector<Devices> gone;
};
} // namespace emulator
