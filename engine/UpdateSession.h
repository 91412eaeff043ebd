#pragma once

#include "controller/Controller.h"
#include "downloader/Downloader.h"
#include "engine/SessionOptions.h"
#include "midi/MidiIf.h"
#include "midi/PortSystem.h"
#include "model/FirmwareClass.h"
#include "model/Model.h"
#include "timing/Clock.h"

#include <functional>
#include <memory>

namespace engine
{
// One update session: the link to the pedal's ports, the firmware image
// built into the program, the Controller, the Model and the Downloader,
// wired once. The program runs it with its window or its lines on standard
// error; the demo on the virtual pedal; the benchmark and the tests with an
// endpoint of their own in the view's place.
class UpdateSession
{
public:
    // Every wait of the session goes through `clock`, which the ports' own
    // waits use too.
    UpdateSession (std::unique_ptr<midi::PortSystem> ports, timing::Clock& clock, const SessionOptions& options);
    // On a link made by the caller, on ports of their own.
    UpdateSession (std::unique_ptr<midi::MidiIf> link, timing::Clock& clock, const SessionOptions& options);
    ~UpdateSession();

    UpdateSession (const UpdateSession&) = delete;
    UpdateSession& operator= (const UpdateSession&) = delete;

    // Links `view`, made with getController(), and starts the run: the
    // Controller's first requests go out, and the search follows. `view`
    // must outlive the session's stop().
    void start (view::ViewInterface& view);

    // Ends the transfer, which hands the link back to the watch, then the
    // watch; each within its time-out. Called before the view goes.
    void stop();

    // One search, on the calling thread, for a listing of the pedals: the
    // names that the options allow, in the order of the search. Nothing is
    // started, and the link is closed after.
    juce::StringArray findPedals();

    // Called on the message thread with each message that the Controller
    // has handled, for observers that measure the session.
    void observe (std::function<void (const message::BaseMessage&)> observer);

    // Called on the message thread when the run closes; the program quits then.
    void whenClosed (std::function<void()> onClosed);

    controller::Controller& getController() noexcept { return controller; }
    midi::MidiIf& getLink() noexcept { return *link; }
    const model::FirmwareClass& getFirmware() const noexcept { return firmware; }
    downloader::Downloader& getDownloader() noexcept { return downloader; }

    // The exit code: 0 when the run's update succeeded or nothing failed.
    juce::int32 getResult() const { return controller.getResult(); }

private:
    const SessionOptions options;
    const std::unique_ptr<midi::MidiIf> link;
    model::FirmwareClass firmware;
    controller::Controller controller;
    model::Model model;
    // Last, so that its threads stop before what they use goes.
    downloader::Downloader downloader;
};
} // namespace engine
