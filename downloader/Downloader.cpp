#include "downloader/Downloader.h"

#include "message/Messages.h"
#include "midi/SysexProtocol.h"
#include "protocol/SvnNumber.h"

namespace downloader
{
namespace
{
constexpr juce::uint32 pauseSteps = 40;
constexpr int pauseStepMs = 500;
constexpr int interactiveFrameGapMs = 50;
constexpr int automaticFrameGapMs = 40;
constexpr int reconnectDelayMs = 2500;

// The progress plan: the pause after the opening frame fills the bar to 10 %,
// the data frames take it evenly to 60 %, and each failed reconnect attempt
// adds 5 %, so that the eighth takes it to the full bar and ends the update.
constexpr double progressPerPauseStep = 0.0025;
constexpr double percentAfterLastFrame = 60.0;
constexpr double percentOfDataFrames = 50.0;
constexpr double percentOfWhole = 100.0;
constexpr double progressPerFailedReconnect = 0.05;
constexpr int svnReplyPolls = 20;
constexpr int endedThreadPollMs = 1;
} // namespace

Downloader::Downloader (controller::ControllerIF* controllerToUse, midi::MidiIf* midiToUse, bool autoUpdateRun, timing::Clock& clockToUse)
    : DownloaderInterface (controllerToUse),
      juce::Thread ("Downloader"),
      midi (midiToUse),
      autoUpdate (autoUpdateRun),
      clock (clockToUse),
      search ([this] { searchAtStartUp(); }, clockToUse)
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
        default:
            break;
    }
}

void Downloader::updateRequested()
{
    controller->post<message::NextPackageRequest>();
    state = DownloadState::SendFirstPackage;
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

    search.waitUntilDone();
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
    clock.threadStarting();
    startThread();
}

void Downloader::modelIdReceived (juce::uint8 newModelId)
{
    modelId = newModelId;
    search.start();
}

void Downloader::stopSearch()
{
    search.stop();
}

// A missing MIDI system is said first: the not-found that follows is its
// consequence, not the pedal's absence.
void Downloader::searchAtStartUp()
{
    const auto missingSystem = midi->describeMissingSystem();
    if (missingSystem.isNotEmpty())
        controller->post<message::TextMessage> (missingSystem);

    findPedal();
}

// Searches for the pedal and reports what it found; a search cut short by a
// stop request reports nothing.
bool Downloader::findPedal()
{
    const bool found = midi->findDevice (modelId);
    if (juce::Thread::currentThreadShouldExit())
        return false;

    if (! found)
    {
        controller->post<message::DeviceNotFound>();
        return false;
    }

    postDeviceFound();
    return true;
}

void Downloader::postDeviceFound()
{
    controller->post<message::DeviceFound> (linkedDeviceName());
}

bool Downloader::linkIsOpen() const
{
    return linkedDeviceName().isNotEmpty();
}

bool Downloader::linkedPedalIsInBootMode() const
{
    return message::DeviceFound::isBootModeName (linkedDeviceName());
}

juce::String Downloader::linkedDeviceName() const
{
    juce::String name;
    midi->getDeviceName (name);
    return name;
}

void Downloader::run()
{
    progress = 0.0;
    outcome.reset();

    while (! threadShouldExit())
    {
        if (performStep() == StepResult::finished)
            break;
    }

    transferActive = false;
    postOutcome();
    clock.threadEnding();
}

void Downloader::postOutcome()
{
    if (outcome != nullptr && ! threadShouldExit())
        controller->post (outcome.release());

    outcome.reset();
}

Downloader::StepResult Downloader::performStep()
{
    switch (state.load())
    {
        case DownloadState::SendFirstPackage:      return sendFirstPackage();
        case DownloadState::WaitAfterFirstPackage: return waitAfterFirstPackage();
        case DownloadState::SendPackages:          return sendPackages();
        case DownloadState::Reconnect:             return reconnect();
        case DownloadState::ReadSvnNumber:         return readSvnNumber();
    }

    return StepResult::finished;
}

Downloader::StepResult Downloader::sendFirstPackage()
{
    // After failed reconnect attempts the link is closed: frames sent now
    // would go nowhere.
    if (! linkIsOpen() && ! findPedal())
    {
        packages.clear();
        endWithFailure();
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

    sendNextPackage();
    waitCount = 0;
    state = autoUpdate ? DownloadState::SendPackages : DownloadState::WaitAfterFirstPackage;
    return StepResult::goOn;
}

Downloader::StepResult Downloader::waitAfterFirstPackage()
{
    if (waitCount >= pauseSteps)
    {
        state = DownloadState::SendPackages;
        return StepResult::goOn;
    }

    ++waitCount;
    progress += progressPerPauseStep;
    postProgress();
    pause (pauseStepMs);
    return StepResult::goOn;
}

Downloader::StepResult Downloader::sendPackages()
{
    if (! sendNextPackage())
    {
        state = DownloadState::Reconnect;
        return StepResult::goOn;
    }

    const auto left = static_cast<double> (packagesLeft());
    progress = (percentAfterLastFrame - left * percentOfDataFrames / static_cast<double> (packageCount.load())) / percentOfWhole;
    postProgress();
    pause (autoUpdate ? automaticFrameGapMs : interactiveFrameGapMs);
    return StepResult::goOn;
}

Downloader::StepResult Downloader::reconnect()
{
    pause (reconnectDelayMs);
    if (threadShouldExit())
        return StepResult::finished;

    midi->close();
    const bool found = midi->findDevice (modelId);

    // A discovery cut short by a stop request is not a failed attempt.
    if (threadShouldExit())
        return StepResult::finished;

    if (found)
    {
        // The restarted pedal may answer under another name.
        postDeviceFound();
        state = DownloadState::ReadSvnNumber;
        return StepResult::goOn;
    }

    progress += progressPerFailedReconnect;
    postProgress();

    if (progress >= 1.0)
    {
        endWithFailure();
        return StepResult::finished;
    }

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

void Downloader::postProgress()
{
    controller->post<message::ProgressUpdate> (progress);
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
