/*
 * Lays out a scenario's devices on a shared port system. It adds the through pair, the optional
 * silent pair and the lower-case twin output, then creates and starts the pedals in order: the
 * bystander, the scenario's pedal, then the workshop's second pedal. An absent scenario stops
 * after the decoys, so every pedal getter returns null. Each pedal gets its own VirtualPedalPorts,
 * created just before it.
 */
#include "pedal/ScenarioDevices.h"

namespace pedal
{
// The through device is built with the input it echoes on, taken from addInput in the initializer,
// before its output is added in the body.
ScenarioDevices::ScenarioDevices (Scenario scenario, VirtualPortSystem& ports, timing::Clock& clock, const PedalTimings& timings, juce::File recordFile)
    : through (ports, ports.addInput (throughPortName)),
      lowerCaseTwin (ports),
      silentPair (ports)
{
    ports.addOutput (throughPortName, &through);

    const auto settings = PedalSettings::forScenario (scenario, timings);
    // The decoys copy the name the pedal will show first: the boot name in boot mode, the normal
    // name otherwise.
    const juce::String pedalName = settings.bootMode ? VirtualPedal::bootPortName : VirtualPedal::normalPortName;

    if (scenario == Scenario::secondPair)
    {
        // A pair bearing the pedal's own name whose output goes to a device that never answers,
        // added ahead of the real pedal.
        ports.addInput (pedalName);
        ports.addOutput (pedalName, &silentPair);
    }

    ports.addOutput (pedalName.toLowerCase(), &lowerCaseTwin);

    if (scenario == Scenario::absent)
        return;

    if (scenario == Scenario::twoPedals || scenario == Scenario::workshop)
    {
        // The bystander runs in normal mode with no record file, and is started before the
        // scenario's pedal.
        auto bystanderSettings = PedalSettings::forScenario (Scenario::normal, timings);
        bystanderPorts = std::make_unique<VirtualPedalPorts> (ports);
        bystander = std::make_unique<VirtualPedal> (bystanderSettings, *bystanderPorts, clock);
        bystander->start();
    }

    pedalPorts = std::make_unique<VirtualPedalPorts> (ports);
    // Only the scenario's own pedal receives the record file.
    pedal = std::make_unique<VirtualPedal> (settings, *pedalPorts, clock, std::move (recordFile));
    pedal->start();

    // A second pedal in boot mode, after the first: back from its restart
    // as "Zorvy 2".
    if (scenario == Scenario::workshop)
    {
        secondPorts = std::make_unique<VirtualPedalPorts> (ports);
        // The twoPedals settings keep boot mode and add the " 2" suffix.
        second = std::make_unique<VirtualPedal> (PedalSettings::forScenario (Scenario::twoPedals, timings), *secondPorts, clock);
        second->start();
    }
}

VirtualPedal* ScenarioDevices::getSecondPedal() const
{
    return second.get();
}

VirtualPedal* ScenarioDevices::getPedal() const
{
    return pedal.get();
}

VirtualPedal* ScenarioDevices::getBystander() const
{
    return bystander.get();
}
} // namespace pedal
