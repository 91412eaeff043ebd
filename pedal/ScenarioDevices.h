#pragma once

#include "pedal/OtherDevice.h"
#include "pedal/VirtualPedal.h"
#include "pedal/VirtualPedalPorts.h"

#include <memory>

namespace pedal
{
// The devices of a scenario, on a computer's virtual MIDI ports, as the
// scenario lays them out: the system's MIDI through pair first (it echoes,
// and never answers a ping), an output named like the pedal in lower case,
// then the pedal's own pair. With two pedals, one in normal mode comes before
// the pedal of the scenario; the workshop adds a second pedal in boot mode
// after it. The ports belong to the link that uses them;
// the devices go before them.
class ScenarioDevices
{
public:
    static constexpr const char* throughPortName = "Midi Through Port-0";

    ScenarioDevices (Scenario scenario, VirtualPortSystem& ports, timing::Clock& clock, const PedalTimings& timings = {}, juce::File recordFile = {});

    // Null when the scenario has no pedal.
    VirtualPedal* getPedal() const;
    // The pedal in normal mode beside it; null unless there are two.
    VirtualPedal* getBystander() const;
    // The workshop's second pedal in boot mode; null in other scenarios.
    VirtualPedal* getSecondPedal() const;

private:
    OtherDevice through;
    OtherDevice lowerCaseTwin;
    OtherDevice silentPair;
    std::unique_ptr<VirtualPedalPorts> pedalPorts;
    std::unique_ptr<VirtualPedal> pedal;
    std::unique_ptr<VirtualPedalPorts> bystanderPorts;
    std::unique_ptr<VirtualPedal> bystander;
    std::unique_ptr<VirtualPedalPorts> secondPorts;
    std::unique_ptr<VirtualPedal> second;
};
} // namespace pedal
