/*
 * Keeps what the host sends, up to maxKeptMessages, and echoes every message onto its own input
 * when one was given.
 */
#include "pedal/OtherDevice.h"

namespace pedal
{
OtherDevice::OtherDevice (VirtualPortSystem& portSystem, int echoInput)
    : system (portSystem),
      echoInputId (echoInput)
{
}

void OtherDevice::receive (const juce::MidiMessage& message)
{
    {
        const juce::ScopedLock sl (lock);
        // Past the cap, messages are no longer kept but are still echoed.
        if (received.size() < maxKeptMessages)
            received.push_back (message);
    }

    // The echo is sent after the lock is released.
    if (echoInputId != noEcho)
        system.deliver (echoInputId, message);
}

std::vector<juce::MidiMessage> OtherDevice::getReceived() const
{
    const juce::ScopedLock sl (lock);
    return received;
}
} // namespace pedal
