#pragma once

#include "pedal/OtherDevice.h"
#include "pedal/VirtualPedal.h"
#include "pedal/VirtualPedalPorts.h"

#include <memory>

namespace pedal
{
// A computer's MIDI ports with the virtual pedal among them, as a scenario
// lays them out: the system's MIDI through pair first (it echoes, and never
// answers a ping), an output named like the pedal in lower case, then the
// pedal's own pair. With two pedals, one in normal mode comes before the
// pedal of the scenario. A Midi link takes it as its port system and owns it.
class ScenarioPortSystem : public VirtualPortSystem
{
public:
    static constexpr const char* throughPortName = "Midi Through Port-0";

    ScenarioPortSystem (Scenario scenario, timing::Clock& clock, const PedalTimings& timings = {}, juce::File recordFile = {});

    // Null when the scenario has no pedal.
    VirtualPedal* getPedal();
    // The pedal in normal mode beside it; null unless there are two.
    VirtualPedal* getBystander();

private:
    OtherDevice through;
    OtherDevice lowerCaseTwin;
    OtherDevice silentPair;
    std::unique_ptr<VirtualPedalPorts> pedalPorts;
    std::unique_ptr<VirtualPedal> pedal;
    std::unique_ptr<VirtualPedalPorts> bystanderPorts;
    std::unique_ptr<VirtualPedal> bystander;
};
} // namespace pedal
