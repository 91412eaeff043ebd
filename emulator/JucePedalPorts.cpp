#include "emulator/JucePedalPorts.h"

#include <pthread.h>
#include <sched.h>

#include <iostream>
#include <system_error>

namespace emulator
{
namespace
{
// Set while this thread hands a message to the pedal.
thread_local bool insideCallback = false;
// Set once this thread has asked for real-time priority.
thread_local bool raiseAsked = false;

// Low among real-time priorities: above every normal thread, below the
// kernel's own.
constexpr int receivingPriority = 10;
} // namespace

JucePedalPorts::JucePedalPorts (ReceivePriority receiving)
    : juce::Thread ("Pedal port remover"),
      receivePriority (receiving)
{
    startThread();
}

JucePedalPorts::~JucePedalPorts()
{
    stopThread (stopTimeoutMs);
    disappear();

    const juce::ScopedLock sl (goneLock);
    for (auto& devicesGone : gone)
        deleteDevices (devicesGone);
}

void JucePedalPorts::appear (const juce::String& name, pedal::MidiSink& newReceiver)
{
    disappear();

    Devices made;
    {
        const juce::ScopedLock sl (deviceLock);
        made.input = juce::MidiInput::createNewDevice (name, this);
        made.output = juce::MidiOutput::createNewDevice (name);
        // Until the ports are published below, the callback drops what arrives.
        if (made.input != nullptr)
            made.input->start();
    }

    tellIdentities (name, made);
    const juce::ScopedLock sl (portLock);
    devices = std::move (made);
    receiver = &newReceiver;
}

void JucePedalPorts::disappear()
{
    auto taken = takeDevices();
    if (! insideCallback)
    {
        deleteDevices (taken);
        return;
    }

    {
        const juce::ScopedLock sl (goneLock);
        gone.push_back (std::move (taken));
    }
    notify();
}

void JucePedalPorts::sendToHost (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (portLock);
    if (devices.output != nullptr)
        devices.output->sendMessageNow (message);
}

// Names are given by position and two pedals may share one, so tests tell
// the emulator's ports from another's by their identities (on Linux the ALSA
// client and port), which change whenever the ports come back.
void JucePedalPorts::tellIdentities (const juce::String& name, const Devices& made)
{
    if (made.input != nullptr && made.output != nullptr)
        std::cout << "zorvy-pedal-emulator: ports \"" << name << "\" shown as " << made.input->getIdentifier()
                  << " (input), " << made.output->getIdentifier() << " (output)" << std::endl;
}

bool JucePedalPorts::areShown() const
{
    const juce::ScopedLock sl (portLock);
    return devices.input != nullptr && devices.output != nullptr;
}

void JucePedalPorts::handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message)
{
    raiseReceivingThreadOnce();
    const juce::ScopedValueSetter<bool> inside (insideCallback, true);
    const juce::ScopedLock sl (portLock);
    // Ports that went but wait for deletion still deliver; nobody hears them.
    if (receiver != nullptr && source == devices.input.get())
        receiver->receive (message);
}

void JucePedalPorts::run()
{
    while (! threadShouldExit())
    {
        std::vector<Devices> toDelete;
        {
            const juce::ScopedLock sl (goneLock);
            toDelete.swap (gone);
        }

        if (toDelete.empty())
            wait (-1);

        for (auto& devicesGone : toDelete)
            deleteDevices (devicesGone);
    }
}

// JUCE starts its MIDI thread at normal priority and offers no way to raise
// it, so it is raised from inside its first callback.
void JucePedalPorts::raiseReceivingThreadOnce() const
{
    if (receivePriority != ReceivePriority::realTime || raiseAsked)
        return;

    raiseAsked = true;
    const sched_param parameters { receivingPriority };
    if (const auto error = pthread_setschedparam (pthread_self(), SCHED_FIFO, &parameters); error != 0)
        std::cerr << "zorvy-pedal-emulator: cannot receive at real-time priority: " << std::generic_category().message (error) << std::endl;
}

JucePedalPorts::Devices JucePedalPorts::takeDevices()
{
    const juce::ScopedLock sl (portLock);
    receiver = nullptr;
    return std::move (devices);
}

void JucePedalPorts::deleteDevices (Devices& devicesToDelete)
{
    // Deleting an input waits for its callback if one is running.
    const juce::ScopedLock sl (deviceLock);
    devicesToDelete.input.reset();
    devicesToDelete.output.reset();
}
} // namespace emulator
