#pragma once

#include "app/Face.h"
#include "model/FirmwareBaseClass.h"

#include <juce_events/juce_events.h>

#include <optional>
#include <ostream>

// What the program's arguments ask for. Help, the version and a mistake are
// answered before the framework starts, so without a window, a display or a
// MIDI system, and a mistyped option never becomes an interactive run that
// waits for a person.
class CommandLine
{
public:
    enum class Request
    {
        interactiveRun,
        automaticRun,
        // --autoupdate --all: every pedal in boot mode, one after another.
        allPedalsRun,
        listPedals,
        showHelp,
        showVersion,
        usageError
    };

    // The arguments without the program's own name.
    explicit CommandLine (const juce::StringArray& arguments);

    Request getRequest() const noexcept;

    // For a usage error: what is wrong, in a few words.
    const juce::String& getError() const noexcept;

    // How long an automatic run waits for a pedal to appear; 0: it looks once.
    int getPedalWaitSeconds() const noexcept;

    // --json: the run's events as JSON lines on standard output.
    bool writesJson() const noexcept;

    // The one pedal that may be updated or listed, by its port name; empty: any.
    const juce::String& getPortName() const noexcept;

    // Prints the answer to a request that needs no run (help and version on
    // standard output, a mistake on standard error) and gives its exit code;
    // nothing for a run. The help is that of a program of that face.
    std::optional<int> answerWithoutRunning (const juce::String& programName,
                                             const model::FirmwareBaseClass& firmware,
                                             std::ostream& out,
                                             std::ostream& err,
                                             Face face = Face::window) const;

    static juce::String getUsage (const juce::String& programName, Face face = Face::window);

    // Why an interactive run cannot go on without a display.
    static juce::String getNoDisplayText();

    // Why the console companion, which opens no window, runs only unattended.
    static juce::String getNoWindowText();

    // Why a copy started while another runs ends at once.
    static juce::String getSecondCopyText();

    // What the platform's entry point receives: argc and argv on Linux,
    // nothing on Windows, where the process's command line holds them.
    struct EntryArguments
    {
        EntryArguments() = default;
        EntryArguments (int count, const char** values);

        juce::StringArray getArguments() const;
        int startFramework() const;

        int argc = 0;
        const char** argv = nullptr;
    };

    // Answers what needs no run, or else starts the framework with the
    // application that createApplication makes; gives the exit code.
    static int runProgram (const juce::String& programName,
                           juce::JUCEApplicationBase* (*createApplication)(),
                           const EntryArguments& entry,
                           Face face = Face::window);

private:
    bool readPedalWait (const juce::String& value);
    bool readOptionValue (const juce::StringArray& arguments, int& index, const char* option, const char* valueKind, juce::String& value);
    void failWith (const juce::String& mistake);

    Request request = Request::interactiveRun;
    juce::String error;
    int pedalWaitSeconds = 0;
    juce::String portName;
    bool json = false;
};
