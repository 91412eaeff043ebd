#include "app/Application.h"
#include "app/CommandLine.h"

namespace
{
#ifdef ZORVY_CONSOLE_COMPANION
// Windows shells wait only for a console program, and only its lines reach
// them: the companion for scripts opens no window.
constexpr const char* programName = "zorvy-updater-cli";
constexpr auto face = Face::lines;
#else
constexpr const char* programName = "zorvy-updater";
constexpr auto face = Face::window;
#endif

juce::JUCEApplicationBase* createApplication()
{
    return new Application (programName, face);
}
} // namespace

// JUCE's entry point for the platform: main on Linux, WinMain on Windows.
extern "C" JUCE_MAIN_FUNCTION
{
    return CommandLine::runProgram (programName, &createApplication, { JUCE_MAIN_FUNCTION_ARGS }, face);
}
