#pragma once

#include "midi/PortSystem.h"

namespace pedal
{
class VirtualPortSystem;

// An open output of the virtual port system. Sending hands the message to
// the device at once, on the sender's thread.
class VirtualOutputPort : public midi::OutputPort
{
public:
    VirtualOutputPort (VirtualPortSystem& system, int outputId);
    ~VirtualOutputPort() override;

    void send (const juce::MidiMessage& message) override;

private:
    VirtualPortSystem& system;
    const int outputId;
};
} // namespace pedal
