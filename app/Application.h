#pragma once

#include "controller/Controller.h"
#include "downloader/Downloader.h"
#include "midi/MidiIf.h"
#include "midi/PortSystem.h"
#include "model/FirmwareClass.h"
#include "model/Model.h"
#include "view/ConsoleView.h"
#include "view/MainUI.h"
#include "view/WineRepaintPump.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The program's application object: reads the command line, creates and
// links the components, runs the message loop until the Controller ends the
// run, and turns the Controller's result into the exit code.
class Application : public juce::JUCEApplication
{
public:
    Application() = default;
    ~Application() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;

protected:
    // The MIDI ports the program talks to: the operating system's, unless a
    // variant of the program stands a virtual pedal in for them.
    virtual std::unique_ptr<midi::PortSystem> createPortSystem();

private:
    void listPedals (const juce::String& portName);
    void stopTransfer();
    void sayBesideTheWindow (const juce::String& text);

    // Destroyed in reverse order. The transfer thread uses the Midi link and
    // posts to the Controller, so shutdown stops it before either goes.
    // The main window, or the lines on standard error of a run without a display.
    std::unique_ptr<view::ViewInterface> view;
    std::unique_ptr<downloader::Downloader> downloader;
    std::unique_ptr<model::Model> model;
    std::unique_ptr<controller::Controller> controller;
    std::unique_ptr<model::FirmwareClass> firmware;
    std::unique_ptr<midi::MidiIf> midi;
    std::unique_ptr<view::WineRepaintPump> repaintPump;
    // The exit code of a run that needs no Controller.
    int resultWithoutController = -1;
};
