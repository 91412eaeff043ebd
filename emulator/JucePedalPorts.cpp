#include "emulator/JucePedalPorts.h"

namespace emulator
{
JucePedalPorts::JucePedalPorts()
    : juce::Thread ("Pedal receiver")
{
    startThread();
}

JucePedalPorts::~JucePedalPorts()
{
    stopThread (stopTimeoutMs);
    disappear();
}

void JucePedalPorts::appear (const juce::String& name, pedal::MessageSink& newReceiver)
{
    disappear();

    const juce::ScopedLock sl (portLock);
    receiver = &newReceiver;
    input = juce::MidiInput::createNewDevice (name, this);
    output = juce::MidiOutput::createNewDevice (name);
    if (input != nullptr)
        input->start();
}

void JucePedalPorts::disappear()
{
    const juce::ScopedLock sl (portLock);
    // Once the input is deleted JUCE runs no more callbacks for it, so the
    // queue can be emptied for good.
    input.reset();
    output.reset();
    receiver = nullptr;

    const juce::ScopedLock queued (queueLock);
    queue.clear();
}

void JucePedalPorts::sendToHost (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (portLock);
    if (output != nullptr)
        output->sendMessageNow (message);
}

bool JucePedalPorts::areShown() const
{
    const juce::ScopedLock sl (portLock);
    return input != nullptr && output != nullptr;
}

void JucePedalPorts::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    {
        const juce::ScopedLock sl (queueLock);
        queue.push_back (message);
    }
    notify();
}

void JucePedalPorts::run()
{
    while (! threadShouldExit())
        if (! deliverNext())
            wait (-1);
}

bool JucePedalPorts::deliverNext()
{
    const juce::ScopedLock sl (portLock);

    std::optional<juce::MidiMessage> message;
    {
        const juce::ScopedLock queued (queueLock);
        if (queue.empty())
            return false;

        message = std::move (queue.front());
        queue.pop_front();
    }

    if (receiver != nullptr)
        receiver->receive (*message);
    return true;
}
} // namespace emulator
