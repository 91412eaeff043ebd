#include "app/Application.h"

#include "app/CommandLine.h"
#include "midi/JucePortSystem.h"
#include "midi/Midi.h"

#include <iostream>

namespace
{
constexpr int shutdownPauseMs = 200;
// Exit code of a copy that never ran: it updated nothing.
constexpr int notRunExitCode = -1;
constexpr int millisecondsPerSecond = 1000;
} // namespace

Application::~Application() = default;

const juce::String Application::getApplicationName()
{
    return "Brevolt by varnholt";
}

const juce::String Application::getApplicationVersion()
{
    return ZORVY_UPDATER_VERSION;
}

bool Application::moreThanOneInstanceAllowed()
{
    return false;
}

std::unique_ptr<midi::PortSystem> Application::createPortSystem()
{
    return std::make_unique<midi::JucePortSystem>();
}

void Application::initialise (const juce::String&)
{
    // Without a display the window cannot be placed, and JUCE would crash
    // on it; the exit code says that nothing was updated.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        std::cerr << getApplicationName() << ": " << CommandLine::getNoDisplayText() << std::endl;
        quit();
        return;
    }

    // Read as before the framework started, where anything but a run was
    // answered already.
    const CommandLine commandLine (getCommandLineParameterArray());
    const bool autoupdate = commandLine.getRequest() == CommandLine::Request::automaticRun;
    repaintPump = view::WineRepaintPump::startIfUnderWine();

    midi = std::make_unique<midi::Midi> (createPortSystem());
    const auto missingMidiSystem = midi->describeMissingSystem();
    if (missingMidiSystem.isNotEmpty())
        std::cerr << getApplicationName() << ": " << missingMidiSystem << std::endl;
    firmware = std::make_unique<model::FirmwareClass>();
    // Nobody watches the window of an automatic run.
    if (autoupdate && firmware->isStandIn())
        std::cerr << getApplicationName() << ": " << model::Model::getStandInNotice() << std::endl;
    controller = std::make_unique<controller::Controller>();
    mainUI = std::make_unique<view::MainUI> (controller.get());
    downloader = std::make_unique<downloader::Downloader> (controller.get(), midi.get(), autoupdate);
    downloader->setPedalWait (commandLine.getPedalWaitSeconds() * millisecondsPerSecond);
    model = std::make_unique<model::Model> (controller.get(), firmware.get());

    controller->model = model.get();
    controller->view = mainUI.get();
    controller->downloader = downloader.get();
    controller->start (autoupdate ? 0 : 1);

    juce::MessageManager::getInstance()->runDispatchLoop();
}

void Application::shutdown()
{
    stopTransfer();
    juce::Thread::sleep (shutdownPauseMs);
    setApplicationReturnValue (controller != nullptr ? controller->getResult() : notRunExitCode);
}

void Application::stopTransfer()
{
    if (downloader == nullptr)
        return;

    // The transfer first: at its end it hands the link back to the watch.
    downloader->stopThread (downloader::Downloader::stopTimeoutMs);
    downloader->stopSearch();
}
