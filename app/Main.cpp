#include "app/Application.h"
#include "app/CommandLine.h"

namespace
{
juce::JUCEApplicationBase* createApplication()
{
    return new Application();
}
} // namespace

// JUCE's entry point for the platform: main on Linux, WinMain on Windows.
extern "C" JUCE_MAIN_FUNCTION
{
    return CommandLine::runProgram ("zorvy-updater", &createApplication, { JUCE_MAIN_FUNCTION_ARGS });
}
