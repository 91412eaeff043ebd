#include "demo/DemoApplication.h"

#include "pedal/ScenarioPortSystem.h"

DemoApplication::DemoApplication (pedal::Scenario scenarioToUse, juce::File recordFileToUse)
    : scenario (scenarioToUse),
      recordFile (std::move (recordFileToUse))
{
}

const juce::String DemoApplication::getApplicationName()
{
    return Application::getApplicationName() + " (virtual pedal)";
}

std::unique_ptr<midi::PortSystem> DemoApplication::createPortSystem (timing::Clock& clock)
{
    return std::make_unique<pedal::ScenarioPortSystem> (scenario, clock, pedal::PedalTimings {}, recordFile);
}
