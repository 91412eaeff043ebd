#include "app/Application.h"

namespace
{
constexpr int shutdownPauseMs = 200;
// Exit code of a copy that never ran: it updated nothing.
constexpr int notRunExitCode = -1;
} // namespace

Application::~Application() = default;

const juce::String Application::getApplicationName()
{
    return "Brevolt by varnholt";
}

const juce::String Application::getApplicationVersion()
{
    return "2.0";
}

bool Application::moreThanOneInstanceAllowed()
{
    return false;
}

bool Application::isAutomaticRun (const juce::String& commandLine)
{
    return commandLine.compareIgnoreCase ("--autoupdate") == 0;
}

void Application::initialise (const juce::String& commandLine)
{
    const bool autoupdate = isAutomaticRun (commandLine);

    controller = std::make_unique<controller::Controller>();
    controller->start (autoupdate ? 0 : 1);

    juce::MessageManager::getInstance()->runDispatchLoop();
}

void Application::shutdown()
{
    juce::Thread::sleep (shutdownPauseMs);
    setApplicationReturnValue (controller != nullptr ? controller->getResult() : notRunExitCode);
}
