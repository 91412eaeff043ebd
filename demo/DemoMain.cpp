#include "app/CommandLine.h"
#include "app/ExitCode.h"
#include "demo/DemoApplication.h"

#include <iostream>

// The scenario comes from the environment, so that the command line is
// handled exactly as the real program's.
namespace
{
constexpr const char* programName = "zorvy-updater-demo";
constexpr const char* scenarioVariable = "ZORVY_VIRTUAL_PEDAL";
constexpr const char* recordVariable = "ZORVY_VIRTUAL_PEDAL_RECORD";

std::optional<pedal::Scenario> scenarioFromEnvironment()
{
    const auto name = juce::SystemStats::getEnvironmentVariable (scenarioVariable, "boot");
    const auto scenario = pedal::parseScenario (name);

    if (! scenario.has_value())
        std::cerr << programName << ": unknown virtual pedal scenario \"" << name << "\" in " << scenarioVariable
                  << ".\nKnown scenarios: " << pedal::getScenarioNames().joinIntoString (", ") << std::endl;

    return scenario;
}

std::optional<pedal::Scenario> chosenScenario;

juce::JUCEApplicationBase* createDemoApplication()
{
    const juce::File recordFile (juce::SystemStats::getEnvironmentVariable (recordVariable, {}));
    return new DemoApplication (programName, *chosenScenario, recordFile);
}
} // namespace

// JUCE's own entry point for the platform: main on Linux, WinMain on Windows.
extern "C" JUCE_MAIN_FUNCTION
{
    chosenScenario = scenarioFromEnvironment();
    if (! chosenScenario.has_value())
        return ExitCode::failure;

    return CommandLine::runProgram (programName, &createDemoApplication, { JUCE_MAIN_FUNCTION_ARGS });
}
