#pragma once

#include "controller/Controller.h"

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

    // The parameter string is compared whole: no trimming, no splitting.
    static bool isAutomaticRun (const juce::String& commandLine);

private:
    std::unique_ptr<controller::Controller> controller;
};
