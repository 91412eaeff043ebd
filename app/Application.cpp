#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/ExitCode.h"
#include "midi/JucePortSystem.h"
#include "midi/Midi.h"
#include "timing/RealClock.h"
#include "view/ConsoleView.h"
#include "view/MainUI.h"
#include "view/StatusLines.h"

#include <iostream>

namespace
{
constexpr int shutdownPauseMs = 200;
constexpr int millisecondsPerSecond = 1000;

// Without a display no window can be placed, and JUCE would crash on it.
bool hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}
} // namespace

Application::Application (juce::String programNameToUse, Face faceToUse)
        : programName (std::move (programNameToUse)),
          face (faceToUse)
{
}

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

std::unique_ptr<midi::PortSystem> Application::createPortSystem (timing::Clock&)
{
    return std::make_unique<midi::JucePortSystem>();
}

void Application::initialise (const juce::String&)
{
    // Read as before the framework started, where anything but a run was
    // answered already.
    const CommandLine commandLine (getCommandLineParameterArray());
    if (commandLine.writesJson())
        json = std::make_unique<JsonEvents> (std::cout);

    if (commandLine.getRequest() == CommandLine::Request::listPedals)
    {
        listPedals (commandLine.getPortName());
        return;
    }

    // Without a window whatever the display: the window shows one pedal.
    if (commandLine.getRequest() == CommandLine::Request::allPedalsRun)
    {
        startAllPedals (commandLine.getPedalWaitSeconds() * millisecondsPerSecond);
        juce::MessageManager::getInstance()->runDispatchLoop();
        return;
    }

    const auto run = commandLine.getRequest() == CommandLine::Request::automaticRun ? protocol::RunKind::automatic : protocol::RunKind::interactive;

    // An automatic run goes on without a display, and says on standard error
    // what the window would show; an interactive run cannot.
    if (! showsWindow() && run == protocol::RunKind::interactive)
    {
        sayBesideTheWindow (face == Face::lines ? CommandLine::getNoWindowText() : CommandLine::getNoDisplayText());
        resultWithoutUpdate = ExitCode::failure;
        quit();
        return;
    }

    startSession (engine::SessionOptions()
                      .withRun (run)
                      .withPedalWaitMs (commandLine.getPedalWaitSeconds() * millisecondsPerSecond)
                      .withOnlyDevice (commandLine.getPortName()));
    juce::MessageManager::getInstance()->runDispatchLoop();
}

void Application::startSession (const engine::SessionOptions& options)
{
    auto& clock = timing::RealClock::instance();
    session = std::make_unique<engine::UpdateSession> (createPortSystem (clock), clock, options);
    session->whenClosed ([this] { systemRequestedQuit(); });
    if (json != nullptr)
    {
        record.emplace (clock.now());
        session->observe ([this] (const message::BaseMessage& message) { observe (message); });
    }

    if (showsWindow())
    {
        repaintPump = view::WineRepaintPump::startIfUnderWine();
        // What the window says but nobody watches: the missing MIDI system
        // always, and the stand-in in an automatic run. Without a window the
        // status lines on standard error say both.
        sayBesideTheWindow (session->describeMissingSystem());
        if (options.run == protocol::RunKind::automatic && session->carriesStandIn())
            sayBesideTheWindow (model::Model::getStandInNotice());
        session->start<view::MainUI>();
    }
    else
    {
        session->start<view::ConsoleView> (std::cerr);
    }
}

void Application::startAllPedals (int pedalWaitMs)
{
    auto& clock = timing::RealClock::instance();
    auto link = std::make_shared<midi::Midi> (createPortSystem (clock), clock);
    allPedals = std::make_unique<AllPedalsRun> (link, clock, pedalWaitMs, json.get(), [this] (const juce::String& text) { sayBesideTheWindow (text); });
    allPedals->start ([this] { systemRequestedQuit(); });
}

void Application::observe (const message::BaseMessage& message)
{
    json->observe (message);
    if (const auto outcome = record->observe (message, timing::RealClock::instance().now()))
        json->verdict (*outcome);
}

// One search, on the message thread: nothing else runs, and no window opens.
void Application::listPedals (const juce::String& portName)
{
    auto& clock = timing::RealClock::instance();
    session = std::make_unique<engine::UpdateSession> (createPortSystem (clock), clock, engine::SessionOptions().withOnlyDevice (portName));
    sayBesideTheWindow (session->describeMissingSystem());

    const auto pedals = session->findPedals();
    for (const auto& pedal : pedals)
    {
        const juce::String name (pedal.name);
        if (json != nullptr)
            json->pedal (name, juce::String (pedal.identity));
        else
            std::cout << name << "\t" << view::StatusLines::deviceMode (name) << std::endl;
    }

    if (pedals.empty())
        sayBesideTheWindow ("no pedal found");

    resultWithoutUpdate = pedals.empty() ? ExitCode::noPedal : ExitCode::success;
    quit();
}

bool Application::showsWindow() const
{
    return face == Face::window && hasDisplay();
}

void Application::sayBesideTheWindow (const juce::String& text)
{
    if (text.isNotEmpty())
        std::cerr << programName << ": " << text << std::endl;
}

// The framework calls shutdown() without initialise() only when it stopped
// this copy because another one holds the single-instance lock; every
// initialise() starts a session or gives a result without one.
bool Application::wasStoppedAsSecondCopy() const
{
    return session == nullptr && allPedals == nullptr && ! resultWithoutUpdate.has_value();
}

void Application::shutdown()
{
    if (session != nullptr)
        session->stop();
    if (allPedals != nullptr)
        allPedals->stop();

    juce::Thread::sleep (shutdownPauseMs);

    // The second copy would otherwise end in silence, as if it had found no pedal.
    if (wasStoppedAsSecondCopy())
    {
        sayBesideTheWindow (CommandLine::getSecondCopyText());
        resultWithoutUpdate = ExitCode::anotherCopy;
    }

    const auto result = resultWithoutUpdate.has_value() ? *resultWithoutUpdate
                        : allPedals != nullptr       ? allPedals->exitCode()
                                                     : session->getResult();
    if (json != nullptr)
        json->end (result);
    setApplicationReturnValue (result);
}
