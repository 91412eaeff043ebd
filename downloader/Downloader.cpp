#include "downloader/Downloader.h"

#include "message/Messages.h"
#include "midi/SysexProtocol.h"
#include "protocol/SvnNumber.h"

#include <cmath>

namespace downloader
{
namespace
{
constexpr int endedThreadPollMs = 1;

message::UpdateUnderWay::Part partOf (core::UnderWayPart part)
{
    return part == core::UnderWayPart::restarting ? message::UpdateUnderWay::Part::restarting : message::UpdateUnderWay::Part::sending;
}
} // namespace

Downloader::Downloader (controller::ControllerIF* controllerToUse, midi::MidiIf* midiToUse, protocol::RunKind runKind, timing::Clock& clockToUse)
    : DownloaderInterface (controllerToUse),
      timing::ClockedThread ("Downloader", clockToUse),
      midi (midiToUse),
      run (runKind),
      search ([this] { watchLink(); }, clockToUse)
{
}

Downloader::~Downloader()
{
    stopThread (stopTimeoutMs);
}

void Downloader::processMessage (const message::BaseMessage& message)
{
    switch (message.getCode())
    {
        case message::MessageCode::updateRequest:
            updateRequested();
            break;
        case message::MessageCode::nextPackageResponse:
            frameReceived (static_cast<const message::NextPackageResponse&> (message));
            break;
        case message::MessageCode::modelIdResponse:
            modelIdReceived (static_cast<const message::ModelIdResponse&> (message).modelId);
            break;
        case message::MessageCode::deviceSelection:
            deviceChosen (static_cast<const message::DeviceSelection&> (message).deviceName);
            break;
        default:
            break;
    }
}

void Downloader::updateRequested()
{
    // Noted before the watch stops: a search that it cuts short has shown
    // nothing new.
    {
        const juce::ScopedLock lock (shownPedalLock);
        pedalToUpdate = shownPedal;
    }

    // The link is the update's from now on.
    linkOwner = LinkOwner::update;
    search.stop();
    controller->post<message::NextPackageRequest>();
}

// Each NextPackageResponse carries one stored frame.
void Downloader::frameReceived (const message::NextPackageResponse& response)
{
    if (response.index >= response.count)
    {
        startTransfer();
        return;
    }

    // Held at its size: a copied Array keeps half as much again to spare,
    // and all the frames are held until the transfer has sent them.
    auto frame = response.data;
    frame.minimiseStorageOverheads();
    frames.add (std::move (frame));
    controller->post<message::NextPackageRequest>();
}

void Downloader::startTransfer()
{
    if (transferActive)
        return;

    transferActive = true;

    if (isThreadRunning())
    {
        // The previous transfer has given its verdict but its thread has not
        // ended yet, and startThread would do nothing until it has. The start
        // waits for that on the message thread, without blocking it.
        startTimer (endedThreadPollMs);
        return;
    }

    launchTransfer();
}

void Downloader::timerCallback()
{
    if (isThreadRunning())
        return;

    stopTimer();
    // Asked to stop while waiting: the program is closing.
    if (threadShouldExit())
    {
        transferActive = false;
        return;
    }

    launchTransfer();
}

void Downloader::launchTransfer()
{
    search.stop();
    startOnClock();
}

void Downloader::modelIdReceived (juce::uint8 newModelId)
{
    modelId = newModelId;
    search.start();
}

// The watch searches again at once, and the pedal chosen becomes the link
// if it answers. The name is the one shown, from the watch's last search.
void Downloader::deviceChosen (const juce::String& deviceName)
{
    if (linkOwner != LinkOwner::watch)
        return;

    search.stop();
    chosenIdentity.clear();
    for (const auto& pedal : midi->getAnsweringPedals())
        if (pedal.name == deviceName.toStdString())
            chosenIdentity = pedal.identity;
    choiceToApply = true;
    search.start();
}

void Downloader::stopSearch()
{
    search.stop();
}

void Downloader::setPedalWait (int milliseconds)
{
    pedalWaitMs = juce::jmax (0, milliseconds);
}

void Downloader::lookOnlyAt (const juce::String& deviceName)
{
    onlyDevice = deviceName;
}

void Downloader::lookOnlyAtIdentity (const std::string& identity)
{
    onlyIdentity = identity;
}

// Runs on the search thread while no update uses the link: searches at once
// the first time, then reads the list of ports about once a second and
// searches again when it has changed. No pedal is pinged on a look, so a
// pedal that sits there idle sees nothing of the watch. An automatic run
// also searches once more when its wait for a pedal is over, and then stops.
void Downloader::watchLink()
{
    if (! portsAtLastSearch.has_value())
        searchAtStartUp();
    else if (choiceToApply.exchange (false))
        findPedal();

    while (! pedalWaitIsOver())
    {
        if (! clock.pause (millisecondsUntilNextLook()))
            return;

        if (portsChanged() || pedalWaitIsOver())
            findPedal();
    }
}

// A missing MIDI system is said first: the not-found that follows is its
// consequence, not the pedal's absence.
void Downloader::searchAtStartUp()
{
    pedalDeadlineMs = clock.now() + pedalWaitMs.load();
    const auto missingSystem = midi->describeMissingSystem();
    if (missingSystem.isNotEmpty())
        controller->post<message::TextMessage> (missingSystem);

    findPedal();
}

// Searches for the pedal and reports what it found; a search cut short by a
// stop request reports nothing.
bool Downloader::findPedal()
{
    const bool found = searchLink (choiceScope()) == core::SearchOutcome::taken;
    if (juce::Thread::currentThreadShouldExit())
        return false;

    postDeviceList();

    if (! found)
    {
        postDeviceNotFound();
        return false;
    }

    postDeviceFound();
    return true;
}

void Downloader::postDeviceNotFound()
{
    using Search = message::DeviceNotFound::Search;
    controller->post<message::DeviceNotFound> (pedalWaitIsOver() ? Search::over : Search::goesOn);
}

// The ports are noted before the search, so that a port that comes during
// it makes the watch search again.
core::SearchOutcome Downloader::searchLink (const core::PedalScope& scope)
{
    portsAtLastSearch = midi->listPorts();
    return midi->findDevice (modelId, scope);
}

core::PedalScope Downloader::choiceScope() const
{
    core::PedalScope scope;
    scope.onlyName = onlyDevice.toStdString();
    scope.onlyIdentity = onlyIdentity;
    scope.preferredIdentity = chosenIdentity;
    return scope;
}

// The pedals the user may choose from: with a pedal named on the command
// line, that one alone.
void Downloader::postDeviceList()
{
    juce::StringArray names;
    for (const auto& pedal : choiceScope().choosable (midi->getAnsweringPedals(), midi->getLinkedIdentity()))
        names.add (juce::String (pedal.name));
    controller->post<message::DeviceList> (names);
}

bool Downloader::portsChanged()
{
    return midi->listPorts() != portsAtLastSearch;
}

// Only an automatic run gives up, and only while it has no pedal.
bool Downloader::pedalWaitIsOver()
{
    return run == protocol::RunKind::automatic && ! linkIsOpen() && clock.now() >= pedalDeadlineMs;
}

int Downloader::millisecondsUntilNextLook()
{
    if (run == protocol::RunKind::interactive || linkIsOpen())
        return watchIntervalMs;

    const auto untilDeadline = static_cast<int> (std::ceil (pedalDeadlineMs - clock.now()));
    return juce::jlimit (1, watchIntervalMs, untilDeadline);
}

void Downloader::postDeviceFound()
{
    const auto identity = midi->getLinkedIdentity();
    noteShownPedal (identity);
    controller->post<message::DeviceFound> (linkedDeviceName(), juce::String (identity));
}

void Downloader::noteShownPedal (const std::string& identity)
{
    const juce::ScopedLock lock (shownPedalLock);
    shownPedal = identity;
}

bool Downloader::linkIsOpen() const
{
    return linkedDeviceName().isNotEmpty();
}

juce::String Downloader::linkedDeviceName() const
{
    juce::String name;
    midi->getDeviceName (name);
    return name;
}

core::LinkedPedal Downloader::linkedPedal() const
{
    return { linkedDeviceName().toStdString(), midi->getLinkedIdentity() };
}

std::vector<std::string> Downloader::answeringIdentities() const
{
    std::vector<std::string> identities;
    for (const auto& pedal : midi->getAnsweringPedals())
        identities.push_back (pedal.identity);
    return identities;
}

void Downloader::work()
{
    const auto framesToSend = takeFrames();
    core::Transfer transfer (run, framesToSend.size(), pedalToUpdate);
    outcome.reset();

    auto commands = transfer.begin (linkedPedal(), answeringIdentities());
    while (! commands.empty() && ! threadShouldExit())
        commands = perform (transfer, commands, framesToSend);

    handLinkToWatch();
    transferActive = false;
    postOutcome();
}

Downloader::Frames Downloader::takeFrames()
{
    Frames taken;
    const juce::ScopedLock lock (frames.getLock());
    for (auto& frame : frames)
        taken.add (std::move (frame));
    frames.clear();
    return taken;
}

// Does what the commands say, in order; the last one's answer is the
// transfer's next event. A wait or a search cut short by a stop request
// answers nothing: the run loop ends.
core::TransferCommands Downloader::perform (core::Transfer& transfer, const core::TransferCommands& commands, const Frames& framesToSend)
{
    using Kind = core::TransferCommand::Kind;

    for (const auto& command : commands)
    {
        switch (command.kind)
        {
            case Kind::sendFrame:
                midi->send (framesToSend.getReference (command.frame));
                break;
            case Kind::frameGap:
            case Kind::wait:
                return clock.pause (command.milliseconds) ? transfer.waited() : core::TransferCommands();
            case Kind::closeLink:
                midi->close();
                break;
            case Kind::search:
            {
                const auto searched = searchLink (command.scope);
                if (threadShouldExit())
                    return {};
                return transfer.searched (searched, linkedPedal(), answeringIdentities());
            }
            case Kind::readRevision:
                return transfer.revisionRead (readRevision (command));
            case Kind::reportRevision:
                outcome = std::make_unique<message::SVNUpdate> (command.revision, protocol::svnNumberFromPedal);
                break;
            case Kind::fail:
                outcome = std::make_unique<message::UpdateStatus> (static_cast<juce::int32> (command.verdict));
                break;
            case Kind::showProgress:
            case Kind::showUnderWay:
            case Kind::showPedalFound:
            case Kind::showPedalNotFound:
            case Kind::showPedalGone:
                show (command);
                break;
        }
    }
    return {};
}

void Downloader::show (const core::TransferCommand& command)
{
    using Kind = core::TransferCommand::Kind;

    switch (command.kind)
    {
        case Kind::showProgress:
            controller->post<message::ProgressUpdate> (command.progress);
            break;
        case Kind::showUnderWay:
            controller->post<message::UpdateUnderWay> (partOf (command.part), command.seconds);
            break;
        case Kind::showPedalFound:
            // The restarted pedal may answer under another name.
            postDeviceList();
            postDeviceFound();
            break;
        case Kind::showPedalNotFound:
            postDeviceList();
            postDeviceNotFound();
            break;
        case Kind::showPedalGone:
            postDeviceNotFound();
            break;
        default:
            break;
    }
}

std::optional<std::int32_t> Downloader::readRevision (const core::TransferCommand& command)
{
    juce::Array<juce::uint8> reply;
    if (! midi->sendAndWait (midi::sysex::buildSvnNumberQuery (modelId), reply, command.looks))
        return std::nullopt;
    return midi::sysex::readSvnNumber (reply);
}

// Before the verdict is posted: the next update, which stops the watch, can
// only be asked for after it. An automatic run ends with its verdict.
void Downloader::handLinkToWatch()
{
    if (run == protocol::RunKind::automatic || threadShouldExit())
        return;

    // Only once the watch runs: a choice of pedal made from now on stops it,
    // and never meets it half started.
    search.start();
    linkOwner = LinkOwner::watch;
}

void Downloader::postOutcome()
{
    if (outcome != nullptr && ! threadShouldExit())
        controller->post (outcome.release());

    outcome.reset();
}
} // namespace downloader
