#pragma once

#include "pedal/PedalPorts.h"
#include "pedal/VirtualPortSystem.h"

namespace pedal
{
// The pedal's ports on the virtual port system. A pedal that comes back
// gets new ports at the end of the lists, as a device plugged in again does.
class VirtualPedalPorts : public PedalPorts
{
public:
    explicit VirtualPedalPorts (VirtualPortSystem& system);
    ~VirtualPedalPorts() override;

    void appear (const juce::String& name, MidiSink& receiver) override;
    // The destructor takes the ports away with this class's own, on purpose.
    // cppcheck-suppress virtualCallInConstructor
    void disappear() override;
    void sendToHost (const juce::MidiMessage& message) override;

private:
    static constexpr int noPort = 0;

    VirtualPortSystem& system;
    juce::CriticalSection lock;
    int inputId = noPort;
    int outputId = noPort;
};
} // namespace pedal
