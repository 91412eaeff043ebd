#include "app/Application.h"

#include "app/CommandLine.h"
#include "midi/JucePortSystem.h"
#include "midi/Midi.h"
#include "view/StatusLines.h"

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
    // Read as before the framework started, where anything but a run was
    // answered already.
    const CommandLine commandLine (getCommandLineParameterArray());
    if (commandLine.getRequest() == CommandLine::Request::listPedals)
    {
        listPedals (commandLine.getPortName());
        return;
    }

    const bool autoupdate = commandLine.getRequest() == CommandLine::Request::automaticRun;

    // Without a display no window can be placed, and JUCE would crash on it.
    // An automatic run goes on without one, and says on standard error what
    // the window would show; an interactive run cannot.
    const bool hasDisplay = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
    if (! hasDisplay && ! autoupdate)
    {
        std::cerr << getApplicationName() << ": " << CommandLine::getNoDisplayText() << std::endl;
        quit();
        return;
    }

    if (hasDisplay)
        repaintPump = view::WineRepaintPump::startIfUnderWine();

    midi = std::make_unique<midi::Midi> (createPortSystem());
    firmware = std::make_unique<model::FirmwareClass>();
    // What the window says but nobody watches: the missing MIDI system
    // always, and the stand-in in an automatic run. Without a window the
    // status lines on standard error say both.
    if (hasDisplay)
        sayBesideTheWindow (midi->describeMissingSystem());
    if (hasDisplay && autoupdate && firmware->isStandIn())
        sayBesideTheWindow (model::Model::getStandInNotice());

    controller = std::make_unique<controller::Controller>();
    if (hasDisplay)
        view = std::make_unique<view::MainUI> (controller.get());
    else
        view = std::make_unique<view::ConsoleView> (controller.get(), std::cerr);
    downloader = std::make_unique<downloader::Downloader> (controller.get(), midi.get(), autoupdate);
    downloader->setPedalWait (commandLine.getPedalWaitSeconds() * millisecondsPerSecond);
    downloader->lookOnlyAt (commandLine.getPortName());
    model = std::make_unique<model::Model> (controller.get(), firmware.get());

    controller->model = model.get();
    controller->view = view.get();
    controller->downloader = downloader.get();
    controller->start (autoupdate ? 0 : 1);

    juce::MessageManager::getInstance()->runDispatchLoop();
}

// One search, on the message thread: nothing else runs, and no window opens.
void Application::listPedals (const juce::String& portName)
{
    midi = std::make_unique<midi::Midi> (createPortSystem());
    firmware = std::make_unique<model::FirmwareClass>();
    sayBesideTheWindow (midi->describeMissingSystem());

    const midi::SearchScope scope { portName, {}, {} };
    midi->findDevice (model::Model (nullptr, firmware.get()).getModelId(), scope);
    juce::String linked;
    midi->getDeviceName (linked);
    const auto pedals = scope.choosable (midi->getAnsweringDevices(), linked);
    midi->close();

    for (const auto& name : pedals)
        std::cout << name << "\t" << view::StatusLines::deviceMode (name) << std::endl;

    if (pedals.isEmpty())
        sayBesideTheWindow ("no pedal found");

    resultWithoutController = pedals.isEmpty() ? notRunExitCode : 0;
    quit();
}

void Application::sayBesideTheWindow (const juce::String& text)
{
    if (text.isNotEmpty())
        std::cerr << getApplicationName() << ": " << text << std::endl;
}

void Application::shutdown()
{
    stopTransfer();
    juce::Thread::sleep (shutdownPauseMs);
    setApplicationReturnValue (controller != nullptr ? controller->getResult() : resultWithoutController);
}

void Application::stopTransfer()
{
    if (downloader == nullptr)
        return;

    // The transfer first: at its end it hands the link back to the watch.
    downloader->stopThread (downloader::Downloader::stopTimeoutMs);
    downloader->stopSearch();
}
