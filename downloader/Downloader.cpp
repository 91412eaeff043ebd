#include "downloader/Downloader.h"

#include "core/BootMode.h"
#include "message/Messages.h"
#include "midi/SysexProtocol.h"
#include "protocol/SvnNumber.h"

#include <cmath>

namespace downloader
{
namespace
{
using protocol::UpdatePlan;
using protocol::UpdateStep;

constexpr int svnReplyPolls = 20;
constexpr int millisecondsPerSecond = 1000;
constexpr int endedThreadPollMs = 1;
} // namespace

Downloader::Downloader (controller::ControllerIF* controllerToUse, midi::MidiIf* midiToUse, bool autoUpdateRun, timing::Clock& clockToUse)
    : DownloaderInterface (controllerToUse),
      timing::ClockedThread ("Downloader", clockToUse),
      midi (midiToUse),
      autoUpdate (autoUpdateRun),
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
            packageReceived (static_cast<const message::NextPackageResponse&> (message));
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
    step = UpdateStep::openingFrame;
}

void Downloader::packageReceived (const message::NextPackageResponse& response)
{
    if (response.index >= response.count)
    {
        startTransfer();
        return;
    }

    packageCount = response.count;
    // Held at its size: a copied Array keeps half as much again to spare,
    // and all the packages are held until the transfer has sent them.
    auto package = response.data;
    package.minimiseStorageOverheads();
    packages.add (std::move (package));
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
    scope.preferredIdentity = chosenIdentity;
    return scope;
}

// The pedal comes back from its restart under a name of its own choosing,
// and names are given by position: the pedals that were there beside it are
// known by their ports' identities, and their revision must never be taken
// for its.
core::PedalScope Downloader::restartScope() const
{
    core::PedalScope scope;
    scope.afterRestart = true;
    scope.pedalsBeside = pedalsBeside;
    return scope;
}

// The update goes only to the pedal that was shown when it was asked for:
// a search cut short by the request may have closed the link, and a search
// now may find another pedal first.
bool Downloader::linkIsPedalToUpdate()
{
    if (pedalToUpdate.empty())
        return false;
    if (midi->getLinkedIdentity() == pedalToUpdate)
        return true;

    core::PedalScope scope;
    scope.onlyIdentity = pedalToUpdate;
    const auto found = searchLink (scope) == core::SearchOutcome::taken;
    postDeviceList();
    if (found)
        postDeviceFound();
    else
        postDeviceNotFound();
    return found;
}

void Downloader::notePedalsBeside()
{
    pedalsBeside.clear();
    const auto linked = midi->getLinkedIdentity();
    for (const auto& pedal : midi->getAnsweringPedals())
        if (pedal.identity != linked)
            pedalsBeside.push_back (pedal.identity);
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
    return autoUpdate && ! linkIsOpen() && clock.now() >= pedalDeadlineMs;
}

int Downloader::millisecondsUntilNextLook()
{
    if (! autoUpdate || linkIsOpen())
        return watchIntervalMs;

    const auto untilDeadline = static_cast<int> (std::ceil (pedalDeadlineMs - clock.now()));
    return juce::jlimit (1, watchIntervalMs, untilDeadline);
}

void Downloader::postDeviceFound()
{
    noteShownPedal (midi->getLinkedIdentity());
    controller->post<message::DeviceFound> (linkedDeviceName());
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

bool Downloader::linkedPedalIsInBootMode() const
{
    return core::isBootModeName (linkedDeviceName().toStdString());
}

juce::String Downloader::linkedDeviceName() const
{
    juce::String name;
    midi->getDeviceName (name);
    return name;
}

void Downloader::work()
{
    pauseStepsDone = 0;
    failedReconnects = 0;
    underWayShown.reset();
    outcome.reset();

    while (! threadShouldExit())
    {
        if (performStep() == StepResult::finished)
            break;
    }

    handLinkToWatch();
    transferActive = false;
    postOutcome();
}

// Before the verdict is posted: the next update, which stops the watch, can
// only be asked for after it. An automatic run ends with its verdict.
void Downloader::handLinkToWatch()
{
    if (autoUpdate || threadShouldExit())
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

Downloader::StepResult Downloader::performStep()
{
    switch (step.load())
    {
        case UpdateStep::openingFrame: return sendFirstPackage();
        case UpdateStep::pause:        return waitAfterFirstPackage();
        case UpdateStep::dataFrames:   return sendPackages();
        case UpdateStep::reconnect:    return reconnect();
        case UpdateStep::readBack:     return readSvnNumber();
    }

    return StepResult::finished;
}

Downloader::StepResult Downloader::sendFirstPackage()
{
    if (! linkIsPedalToUpdate())
    {
        packages.clear();
        endWithFailure (message::UpdateStatus::pedalGone);
        return StepResult::finished;
    }

    // The pedal may have come back in normal mode since the button was
    // pressed: it gets no frame.
    if (! linkedPedalIsInBootMode())
    {
        packages.clear();
        endWithFailure (message::UpdateStatus::notInBootMode);
        return StepResult::finished;
    }

    notePedalsBeside();
    sendNextPackage();
    step = plan().pausesAfterOpeningFrame() ? UpdateStep::pause : UpdateStep::dataFrames;
    return StepResult::goOn;
}

Downloader::StepResult Downloader::waitAfterFirstPackage()
{
    if (pauseStepsDone >= UpdatePlan::pauseSteps)
    {
        step = UpdateStep::dataFrames;
        return StepResult::goOn;
    }

    postTimeLeft();
    ++pauseStepsDone;
    postProgress();
    pause (UpdatePlan::pauseStepMs);
    return StepResult::goOn;
}

Downloader::StepResult Downloader::sendPackages()
{
    if (! sendNextPackage())
    {
        step = UpdateStep::reconnect;
        postTimeLeft();
        return StepResult::goOn;
    }

    postTimeLeft();
    postProgress();
    pause (plan().frameGapMs());
    return StepResult::goOn;
}

Downloader::StepResult Downloader::reconnect()
{
    pause (UpdatePlan::restartWaitMs);
    if (threadShouldExit())
        return StepResult::finished;

    midi->close();
    const auto searched = searchLink (restartScope());

    // A discovery cut short by a stop request is not a failed attempt.
    if (threadShouldExit())
        return StepResult::finished;

    if (searched == core::SearchOutcome::notIdentified)
    {
        postDeviceList();
        postDeviceNotFound();
        endWithFailure (message::UpdateStatus::pedalNotIdentified);
        return StepResult::finished;
    }

    if (searched == core::SearchOutcome::taken)
    {
        // The restarted pedal may answer under another name.
        postDeviceList();
        postDeviceFound();
        step = UpdateStep::readBack;
        return StepResult::goOn;
    }

    ++failedReconnects;
    if (failedReconnects == UpdatePlan::reconnectAttempts)
    {
        // Gone for good: the device line and the button must not go on
        // showing the pedal as it was before the update, and the last
        // attempt's progress would fill the bar of an update that failed.
        postDeviceNotFound();
        endWithFailure();
        return StepResult::finished;
    }

    postProgress();
    postTimeLeft();
    return StepResult::goOn;
}

Downloader::StepResult Downloader::readSvnNumber()
{
    if (! readDeviceSvnNumber())
        endWithFailure();

    return StepResult::finished;
}

bool Downloader::readDeviceSvnNumber()
{
    juce::Array<juce::uint8> reply;
    if (! midi->sendAndWait (midi::sysex::buildSvnNumberQuery (modelId), reply, svnReplyPolls))
        return false;

    const auto svnNumber = midi::sysex::readSvnNumber (reply);
    if (! svnNumber.has_value())
        return false;

    outcome = std::make_unique<message::SVNUpdate> (*svnNumber, protocol::svnNumberFromPedal);
    return true;
}

// Takes the oldest package out and sends it; false when none is left.
bool Downloader::sendNextPackage()
{
    juce::Array<juce::uint8> package;
    {
        const juce::ScopedLock lock (packages.getLock());
        if (packages.isEmpty())
            return false;

        package = packages.removeAndReturn (0);
    }

    midi->send (package);
    return true;
}

int Downloader::packagesLeft() const
{
    const juce::ScopedLock lock (packages.getLock());
    return packages.size();
}

protocol::UpdatePlan Downloader::plan() const
{
    return UpdatePlan (autoUpdate, static_cast<int> (packageCount.load()));
}

protocol::UpdatePosition Downloader::position() const
{
    return { step.load(), pauseStepsDone, packagesLeft(), failedReconnects };
}

void Downloader::postProgress()
{
    controller->post<message::ProgressUpdate> (plan().progressAt (position()));
}

// Posted only when the part or the whole seconds change: about once a second.
void Downloader::postTimeLeft()
{
    using Part = message::UpdateUnderWay::Part;
    const auto part = step.load() == UpdateStep::reconnect ? Part::restarting : Part::sending;
    const auto seconds = (plan().millisecondsLeftAt (position()) + millisecondsPerSecond - 1) / millisecondsPerSecond;
    const UnderWay shown { part, seconds };

    if (underWayShown == shown)
        return;

    underWayShown = shown;
    controller->post<message::UpdateUnderWay> (part, seconds);
}

void Downloader::endWithFailure (juce::int32 status)
{
    outcome = std::make_unique<message::UpdateStatus> (status);
}

void Downloader::pause (int milliseconds)
{
    // A stop request ends the pause; the run loop sees it.
    clock.pause (milliseconds);
}
} // namespace downloader
