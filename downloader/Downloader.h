#pragma once

#include "downloader/DeviceSearch.h"
#include "downloader/DownloaderInterface.h"
#include "core/Transfer.h"
#include "message/NextPackageResponse.h"
#include "message/UpdateStatus.h"
#include "midi/MidiIf.h"
#include "protocol/RunKind.h"
#include "timing/ClockedThread.h"

#include <atomic>
#include <memory>
#include <optional>

namespace downloader
{
// Carries out the update: finds the pedal, and watches for it while no
// update runs (on a thread of its own, see DeviceSearch), collects the
// image's frames from the Model through the Controller, then runs the
// transfer (core::Transfer) on a thread of its own: it sends, waits,
// searches and reads as the transfer says, and posts what it is told to. The two threads never use the link at the same time: the watch
// stops when an update is requested, and the transfer starts it again when
// it ends.
class Downloader : public DownloaderInterface,
                   public timing::ClockedThread,
                   private juce::Timer
{
public:
    // Every pause of the transfer and of the search goes through `clock`.
    Downloader (controller::ControllerIF* controller, midi::MidiIf* midi, protocol::RunKind run, timing::Clock& clock);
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

    // Only the pedal whose ports have this identity may be updated: a run
    // over several pedals names each by identity, never by name. Set before
    // the search starts.
    void lookOnlyAtIdentity (const std::string& identity);

    static constexpr int stopTimeoutMs = 2500;
    // How often the watch reads the list of ports; it searches only when
    // the list has changed.
    static constexpr int watchIntervalMs = 1000;

private:
    using Frames = juce::Array<juce::Array<juce::uint8>>;

    // The transfer; runs on the thread "Downloader".
    void work() override;

    void updateRequested();
    void deviceChosen (const juce::String& deviceName);
    void frameReceived (const message::NextPackageResponse& response);
    void startTransfer();
    void launchTransfer();
    void timerCallback() override;
    void modelIdReceived (juce::uint8 newModelId);
    void watchLink();
    void searchAtStartUp();
    bool findPedal();
    core::SearchOutcome searchLink (const core::PedalScope& scope);
    core::PedalScope choiceScope() const;
    void postDeviceList();
    bool portsChanged();
    bool pedalWaitIsOver();
    int millisecondsUntilNextLook();
    void handLinkToWatch();
    void postDeviceFound();
    void postDeviceNotFound();
    void noteShownPedal (const std::string& identity);
    bool linkIsOpen() const;
    juce::String linkedDeviceName() const;
    core::LinkedPedal linkedPedal() const;
    std::vector<std::string> answeringIdentities() const;

    Frames takeFrames();
    core::TransferCommands perform (core::Transfer& transfer, const core::TransferCommands& commands, const Frames& frames);
    void show (const core::TransferCommand& command);
    std::optional<std::int32_t> readRevision (const core::TransferCommand& command);
    void postOutcome();

    // Collected on the message thread; the transfer takes them all at its start.
    juce::Array<juce::Array<juce::uint8>, juce::CriticalSection> frames;
    // Written on the message thread between transfers, read on the transfer
    // thread.
    std::atomic<juce::uint8> modelId { 0 };
    midi::MidiIf* const midi;
    // The transfer's last word (its SVN number or its failure), posted only
    // after the transfer is marked finished: whoever acts on it may start the
    // next transfer at once. Used on the transfer thread only.
    std::unique_ptr<message::BaseMessage> outcome;
    const protocol::RunKind run;
    std::atomic<int> pedalWaitMs { 0 };
    juce::String onlyDevice;
    std::string onlyIdentity;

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
    // Used by whichever thread owns the link: the search's or the transfer's.
    std::optional<juce::StringArray> portsAtLastSearch;
    double pedalDeadlineMs = 0.0;

    // True from the start of a transfer until its run loop has returned.
    std::atomic<bool> transferActive { false };
    // Last, so that a search still running stops before the rest goes.
    DeviceSearch search;
};
} // namespace downloader
