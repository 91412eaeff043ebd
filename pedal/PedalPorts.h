#pragma once

#include "pedal/MidiSink.h"

namespace pedal
{
// How the pedal model reaches the host: a pair of ports of one name, which
// vanish while the pedal restarts. Virtual ports in tests and the demo, real
// ones in an emulator. Called on any thread.
class PedalPorts
{
public:
    virtual ~PedalPorts() = default;

    // Shows an input and an output named `name`; what the host sends on
    // them goes to `receiver`. Replaces ports shown before.
    virtual void appear (const juce::String& name, MidiSink& receiver) = 0;

    // Takes the ports away.
    virtual void disappear() = 0;

    // Sends a message to the host; dropped while no ports are shown.
    virtual void sendToHost (const juce::MidiMessage& message) = 0;
};
} // namespace pedal
