#include "app/Application.h"
#include "app/CommandLine.h"

namespace
{
constexpr const char* programName = "zorvy-updater";

juce::JUCEApplicationBase* createApplication()
{
    return new Application (programName);
}
} // namespace

// JUCE's entry point for the platform: main on Linux, WinMain on Windows.
extern "C" JUCE_MAIN_FUNCTION
{
    return CommandLine::runProgram (programName, &createApplication, { JUCE_MAIN_FUNCTION_ARGS });
}
