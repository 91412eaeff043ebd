#pragma once

#include "emulator/EmulatorOptions.h"
#include "emulator/JucePedalPorts.h"
#include "pedal/VirtualPedal.h"

namespace emulator
{
// One scenario's pedal on real MIDI ports, with what the scenario puts
// beside it: for second-pair a silent pair of the pedal's name before the
// pedal's own, for two-pedals a second pedal, in normal mode, before it,
// for absent no pedal at all. The system's other ports (MIDI
// through and the like) are the machine's own.
class EmulatedPedal
{
public:
    // The options' record file, when given, gets the pedal's record as it
    // happens. Their revision is the pedal's own: the scenario's second
    // pedal keeps the old one.
    explicit EmulatedPedal (const EmulatorOptions& options);
    ~EmulatedPedal();

    // Shows the ports; false when they could not be made (no MIDI sequencer).
    bool start();

    // The name of the pedal's ports as they stand; empty without a pedal.
    juce::String getPortName() const;

private:
    class SilentDevice : public pedal::MidiSink
    {
    public:
        void receive (const juce::MidiMessage&) override {}
    };

    SilentDevice silentDevice;
    std::unique_ptr<JucePedalPorts> silentPorts;
    std::unique_ptr<JucePedalPorts> pedalPorts;
    std::unique_ptr<pedal::VirtualPedal> pedal;
    std::unique_ptr<JucePedalPorts> bystanderPorts;
    std::unique_ptr<pedal::VirtualPedal> bystander;
};
} // namespace emulator
