/*
 * Shows the pedal as one input and one output of the same name on a VirtualPortSystem. It keeps
 * their ids under a lock, so sending and removal can come from different threads.
 */
#include "pedal/VirtualPedalPorts.h"

namespace pedal
{
VirtualPedalPorts::VirtualPedalPorts (VirtualPortSystem& portSystem)
    : system (portSystem)
{
}

VirtualPedalPorts::~VirtualPedalPorts()
{
    disappear();
}

void VirtualPedalPorts::appear (const juce::String& name, MidiSink& receiver)
{
    // Old ports are removed first, so appearing again gives fresh ports rather than duplicates.
    disappear();

    const juce::ScopedLock sl (lock);
    inputId = system.addInput (name);
    outputId = system.addOutput (name, &receiver);
}

void VirtualPedalPorts::disappear()
{
    const juce::ScopedLock sl (lock);
    if (inputId != noPort)
        system.removePort (inputId);
    if (outputId != noPort)
        system.removePort (outputId);

    inputId = noPort;
    outputId = noPort;
}

void VirtualPedalPorts::sendToHost (const juce::MidiMessage& message)
{
    int input;
    {
        const juce::ScopedLock sl (lock);
        input = inputId;
    }

    // Dropped while no port is shown.
    if (input != noPort)
        system.deliver (input, message);
}
} // namespace pedal
