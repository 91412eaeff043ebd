#pragma once

#include "controller/Controller.h"
#include "downloader/Downloader.h"
#include "engine/SessionOptions.h"
#include "midi/MidiIf.h"
#include "midi/PortSystem.h"
#include "model/FirmwareClass.h"
#include "model/Model.h"
#include "timing/Clock.h"
#include "view/ViewInterface.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine
{
// One update session: the link to the pedal's ports, the firmware image
// built into the program, the Controller, the Model, the Downloader and the
// view that shows the run, wired once. The program runs it with its window
// or its lines on standard error; the demo on the virtual pedal; the
// benchmark and the tests with an endpoint of their own in the view's place.
class UpdateSession
{
public:
    // Every wait of the session goes through `clock`, which the ports' own
    // waits use too.
    UpdateSession (std::unique_ptr<midi::PortSystem> ports, timing::Clock& clock, const SessionOptions& options);
    // On a link made by the caller, on ports of their own; sessions that
    // follow one another may share it, so that the pedals stay the same.
    UpdateSession (std::shared_ptr<midi::MidiIf> link, timing::Clock& clock, const SessionOptions& options);
    ~UpdateSession();

    UpdateSession (const UpdateSession&) = delete;
    UpdateSession& operator= (const UpdateSession&) = delete;

    // Makes the view that shows the run, a View made from the link to the
    // Controller and `args`, and starts the run: the Controller's first
    // requests go out, and the search follows. The session keeps the view
    // until the end, and lets it go after all its other parts.
    template <typename View, typename... Args>
    View& start (Args&&... args)
    {
        auto made = std::make_unique<View> (&controller, std::forward<Args> (args)...);
        auto& shown = *made;
        startWith (std::move (made));
        return shown;
    }

    // Ends the transfer, which hands the link back to the watch, then the
    // watch; each within its time-out. The view stays until the session goes.
    void stop();

    // One search, on the calling thread, for a listing of the pedals: the
    // pedals that the options allow, in the order of the search. Nothing is
    // started, and the link is closed after.
    std::vector<core::Pedal> findPedals();

    // Called on the message thread with each message that the Controller
    // has handled, for observers that measure the session.
    void observe (std::function<void (const message::BaseMessage&)> observer);

    // Called on the message thread when the run closes; the program quits then.
    void whenClosed (std::function<void()> onClosed);

    // What keeps the link from the system's MIDI ports; empty when nothing does.
    juce::String describeMissingSystem();

    // Whether the image built into the program is a stand-in release.
    bool carriesStandIn() const;

    // The exit code: 0 when the run's update succeeded or nothing failed.
    juce::int32 getResult() const { return controller.getResult(); }

private:
    void startWith (std::unique_ptr<view::ViewInterface> viewToShow);

    // First, so that it goes last of all: the window's end is the program's.
    std::unique_ptr<view::ViewInterface> view;
    const SessionOptions options;
    const std::shared_ptr<midi::MidiIf> link;
    model::FirmwareClass firmware;
    controller::Controller controller;
    model::Model model;
    // Last, so that its threads stop before what they use goes.
    downloader::Downloader downloader;
};
} // namespace engine
