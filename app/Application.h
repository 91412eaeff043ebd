#pragma once

#include "app/AllPedalsRun.h"
#include "app/Face.h"
#include "app/JsonEvents.h"
#include "app/UpdateRecord.h"
#include "engine/UpdateSession.h"
#include "midi/PortSystem.h"
#include "timing/Clock.h"
#include "view/WineRepaintPump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The program's application object: reads the command line, runs an update
// session with the window that shows it (or the lines on standard error of
// a run without a display) until the session ends, and turns its result
// into the exit code.
class Application : public juce::JUCEApplication
{
public:
    // `programName` begins every line that the program writes on standard
    // error, as it does the command line's answers.
    explicit Application (juce::String programName, Face face = Face::window);
    ~Application() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;

protected:
    // The MIDI ports the program talks to: the operating system's, unless a
    // variant of the program stands a virtual pedal in for them. Their waits
    // go through `clock`.
    virtual std::unique_ptr<midi::PortSystem> createPortSystem (timing::Clock& clock);

private:
    void startSession (const engine::SessionOptions& options);
    void startAllPedals (int pedalWaitMs);
    void listPedals (const juce::String& portName);
    void observe (const message::BaseMessage& message);
    bool showsWindow() const;
    void sayBesideTheWindow (const juce::String& text);
    bool wasStoppedAsSecondCopy() const;

    // Not the application name: that is the single-instance key and the
    // window's class, which the desktop file names.
    const juce::String programName;
    const Face face;

    // Destroyed in reverse order. shutdown() stops the session's threads
    // before anything goes. The session holds the view, the main window or
    // the lines on standard error of a run without a display, and lets it go
    // last of all its parts.
    std::unique_ptr<engine::UpdateSession> session;
    // A run over every pedal in boot mode, in place of the session.
    std::unique_ptr<AllPedalsRun> allPedals;
    // --json: the events on standard output, and the update they report.
    std::unique_ptr<JsonEvents> json;
    std::optional<UpdateRecord> record;
    std::unique_ptr<view::WineRepaintPump> repaintPump;
    // The exit code of a run that updates nothing by design: a listing, or
    // one that cannot start.
    std::optional<int> resultWithoutUpdate;
};
