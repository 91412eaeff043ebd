#pragma once

#include "downloader/DeviceSearch.h"
#include "downloader/DownloaderInterface.h"
#include "message/NextPackageResponse.h"
#include "message/UpdateStatus.h"
#include "message/UpdateUnderWay.h"
#include "midi/MidiIf.h"
#include "protocol/UpdatePlan.h"
#include "timing/ClockedThread.h"

#include <atomic>
#include <memory>
#include <optional>

namespace downloader
{
// Carries out the update: finds the pedal, and watches for it while no
// update runs (on a thread of its own, see DeviceSearch), collects the
// image's frames from the Model through the Controller, then sends them on a
// thread of its own, waits for the pedal to come back and reads its
// revision. The two threads never use the link at the same time: the watch
// stops when an update is requested, and the transfer starts it again when
// it ends.
class Downloader : public DownloaderInterface,
                   public timing::ClockedThread,
                   private juce::Timer
{
public:
    // Every pause of the transfer and of the search goes through `clock`.
    Downloader (controller::ControllerIF* controller, midi::MidiIf* midi, bool autoUpdate, timing::Clock& clock);
    ~Downloader() override;

    void processMessage (const message::BaseMessage& message) override;


    // Ends the search or watch that is running, within its time-out.
    void stopSearch();

    // An automatic run looks for a pedal this long before it gives up; with
    // none set it gives up after the first search. Set before the search
    // starts.
    void setPedalWait (int milliseconds);

    // Only the pedal of this name may be updated; the others are still
    // found, so that none is ever mistaken for it. Set before the search
    // starts.
    void lookOnlyAt (const juce::String& deviceName);

    static constexpr int stopTimeoutMs = 2500;
    // How often the watch reads the list of ports; it searches only when
    // the list has changed.
    static constexpr int watchIntervalMs = 1000;

private:
    enum class StepResult
    {
        goOn,
        finished
    };

    // The transfer; runs on the thread "Downloader".
    void work() override;

    void updateRequested();
    void deviceChosen (const juce::String& deviceName);
    void packageReceived (const message::NextPackageResponse& response);
    void startTransfer();
    void launchTransfer();
    void timerCallback() override;
    void modelIdReceived (juce::uint8 newModelId);
    void watchLink();
    void searchAtStartUp();
    bool findPedal();
    core::SearchOutcome searchLink (const core::PedalScope& scope);
    core::PedalScope choiceScope() const;
    core::PedalScope restartScope() const;
    bool linkIsPedalToUpdate();
    void notePedalsBeside();
    void postDeviceList();
    bool portsChanged();
    bool pedalWaitIsOver();
    int millisecondsUntilNextLook();
    void handLinkToWatch();
    void postDeviceFound();
    void postDeviceNotFound();
    void noteShownPedal (const std::string& identity);
    bool linkIsOpen() const;
    bool linkedPedalIsInBootMode() const;
    juce::String linkedDeviceName() const;

    StepResult performStep();
    StepResult sendFirstPackage();
    StepResult waitAfterFirstPackage();
    StepResult sendPackages();
    StepResult reconnect();
    StepResult readSvnNumber();
    protocol::UpdatePlan plan() const;
    protocol::UpdatePosition position() const;

    bool readDeviceSvnNumber();
    bool sendNextPackage();
    int packagesLeft() const;
    void postProgress();
    void postTimeLeft();
    void endWithFailure (juce::int32 status = message::UpdateStatus::failed);
    void postOutcome();
    void pause (int milliseconds);

    juce::Array<juce::Array<juce::uint8>, juce::CriticalSection> packages;
    // Written on the message thread between transfers, read on the transfer
    // thread; atomics so that a transfer that is just finishing and the next
    // collection never race.
    std::atomic<protocol::UpdateStep> step { protocol::UpdateStep::openingFrame };
    std::atomic<juce::uint8> modelId { 0 };
    std::atomic<juce::uint32> packageCount { 0 };
    midi::MidiIf* const midi;
    // How far the transfer is into its step; transfer thread only.
    int pauseStepsDone = 0;
    int failedReconnects = 0;
    // What the user was last told of the update under way; transfer thread only.
    struct UnderWay
    {
        message::UpdateUnderWay::Part part;
        int seconds;
        bool operator== (const UnderWay& other) const { return part == other.part && seconds == other.seconds; }
    };
    std::optional<UnderWay> underWayShown;
    // The transfer's last word (its SVN number or its failure), posted only
    // after the transfer is marked finished: whoever acts on it may start the
    // next transfer at once. Used on the transfer thread only.
    std::unique_ptr<message::BaseMessage> outcome;
    const bool autoUpdate;
    std::atomic<int> pedalWaitMs { 0 };
    juce::String onlyDevice;

    // Who may use the link: the watch, or from the request of an update to
    // its verdict, the update.
    enum class LinkOwner
    {
        watch,
        update
    };
    std::atomic<LinkOwner> linkOwner { LinkOwner::watch };
    // The user's choice among the pedals, by identity. Written on the message
    // thread only while the watch is stopped and no update runs.
    std::string chosenIdentity;
    std::atomic<bool> choiceToApply { false };
    // The pedal that the device line shows, by identity: written by whichever
    // thread owns the link when it posts what it found, read when an update
    // is asked for.
    juce::CriticalSection shownPedalLock;
    std::string shownPedal;
    // The pedal shown when the update was asked for: the only one it may go
    // to. Written on the message thread before the transfer starts.
    std::string pedalToUpdate;
    // The pedals that answered beside the one being updated, by identity;
    // transfer thread only.
    std::vector<std::string> pedalsBeside;
    // Used by whichever thread owns the link: the search's or the transfer's.
    std::optional<juce::StringArray> portsAtLastSearch;
    double pedalDeadlineMs = 0.0;

    // True from the start of a transfer until its run loop has returned.
    std::atomic<bool> transferActive { false };
    // Last, so that a search still running stops before the rest goes.
    DeviceSearch search;
};
} // namespace downloader
