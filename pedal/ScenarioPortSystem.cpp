/*
 * A port system that builds its own scenario devices in its constructor, in the same order as
 * ScenarioDevices. Only twoPedals gets a bystander, and the workshop adds no second pedal here.
 */
#include "pedal/ScenarioPortSystem.h"

namespace pedal
{
ScenarioPortSystem::ScenarioPortSystem (Scenario scenario, timing::Clock& clock, const PedalTimings& timings, juce::File recordFile)
    : VirtualPortSystem (clock),
      through (*this, addInput (throughPortName)),
      lowerCaseTwin (*this),
      silentPair (*this)
{
    addOutput (throughPortName, &through);

    const auto settings = PedalSettings::forScenario (scenario, timings);
    const juce::String pedalName = settings.bootMode ? VirtualPedal::bootPortName : VirtualPedal::normalPortName;

    if (scenario == Scenario::secondPair)
    {
        addInput (pedalName);
        addOutput (pedalName, &silentPair);
    }

    addOutput (pedalName.toLowerCase(), &lowerCaseTwin);

    // absent keeps the decoys but builds no pedal, so getPedal returns null.
    if (scenario == Scenario::absent)
        return;

    // Only twoPedals adds the bystander here; workshop builds just the scenario's pedal.
    if (scenario == Scenario::twoPedals)
    {
        auto bystanderSettings = PedalSettings::forScenario (Scenario::normal, timings);
        bystanderPorts = std::make_unique<VirtualPedalPorts> (*this);
        bystander = std::make_unique<VirtualPedal> (bystanderSettings, *bystanderPorts, clock);
        bystander->start();
    }

    pedalPorts = std::make_unique<VirtualPedalPorts> (*this);
    // The record file goes only to the scenario's pedal, which starts after any bystander.
    pedal = std::make_unique<VirtualPedal> (settings, *pedalPorts, clock, std::move (recordFile));
    pedal->start();
}

VirtualPedal* ScenarioPortSystem::getPedal()
{
    return pedal.get();
}

VirtualPedal* ScenarioPortSystem::getBystander()
{
    return bystander.get();
}
} // namespace pedal
