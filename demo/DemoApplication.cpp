/*
 * Runs the updater on a virtual pedal: createPortSystem builds virtual ports on the given clock
 * and the scenario devices that act on them, keeping the devices while handing the ports to the
 * application.
 */
#include "demo/DemoApplication.h"


DemoApplication::DemoApplication (juce::String programNameToUse, pedal::Scenario scenarioToUse, juce::File recordFileToUse)
    : Application (std::move (programNameToUse)),
      scenario (scenarioToUse),
      recordFile (std::move (recordFileToUse))
{
}

const juce::String DemoApplication::getApplicationName()
{
    return Application::getApplicationName() + " (virtual pedal)";
}

std::unique_ptr<midi::PortSystem> DemoApplication::createPortSystem (timing::Clock& clock)
{
    auto ports = std::make_unique<pedal::VirtualPortSystem> (clock);
    devices = std::make_unique<pedal::ScenarioDevices> (scenario, *ports, clock, pedal::PedalTimings {}, recordFile);
    return ports;
}
