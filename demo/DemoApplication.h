#pragma once

#include "app/Application.h"
#include "pedal/Scenario.h"
#include "pedal/ScenarioDevices.h"

// The updater wired to a virtual pedal instead of the operating system's
// MIDI ports, for trying it without hardware. It has an application name of
// its own, so that it neither blocks nor is blocked by the real program.
class DemoApplication : public Application
{
public:
    DemoApplication (juce::String programName, pedal::Scenario scenario, juce::File recordFile);

    const juce::String getApplicationName() override;

protected:
    std::unique_ptr<midi::PortSystem> createPortSystem (timing::Clock& clock) override;

private:
    const pedal::Scenario scenario;
    const juce::File recordFile;
    // Destroyed before the application's session, whose link owns their ports.
    std::unique_ptr<pedal::ScenarioDevices> devices;
};
