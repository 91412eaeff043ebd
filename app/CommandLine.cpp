/*
 * Turns the program's arguments into one request and answers help, the version and mistakes before
 * the framework starts. The constructor walks the arguments once, setting flags and reading option
 * values through readOptionValue and readPedalWait; any failure goes through failWith, which sets
 * the request to usageError and ends the walk. Only after the walk are the flags' combinations
 * judged, in a fixed order. runProgram ties it together: it attaches to the caller's console,
 * parses, answers what needs no run, probes for windows, then hands createApplication to the
 * framework. The help text joins describeUse with the exit code table, wrapped to helpWidth
 * columns.
 */
#if defined(_WIN32)
 #define NOMINMAX
 #define WIN32_LEAN_AND_MEAN
 #include <windows.h>
#endif

#include "app/CommandLine.h"

#include "app/ExitCode.h"
#include "model/FirmwareClass.h"
#include "model/Model.h"

#include <cstdio>
#include <iostream>

namespace
{
// Matched whole and in any case, as callers have always written it.
bool isAutoupdate (const juce::String& argument)
{
    // The whole argument is compared: "--AutoUpdate" counts, but "--autoupdate=1" does not and
    // ends as an unknown option.
    return argument.compareIgnoreCase ("--autoupdate") == 0;
}

bool isHelp (const juce::String& argument)
{
    // Unlike --autoupdate, help and version match only exactly, so "--HELP" is reported as an
    // unknown option.
    return argument == "--help" || argument == "-h";
}

bool isVersion (const juce::String& argument)
{
    return argument == "--version";
}

// A windowed Windows program has no standard streams of its own; started
// from a console, it writes to that console once attached to it.
void attachToCallersConsole()
{
#if defined(_WIN32)
    // Only a process without a standard error handle attaches; one whose error stream is already
    // redirected keeps its streams as they are.
    if (GetStdHandle (STD_ERROR_HANDLE) == nullptr && AttachConsole (ATTACH_PARENT_PROCESS))
    {
        // Should reopening fail, the streams write nowhere, as they did.
        const bool reopened = std::freopen ("CONOUT$", "w", stdout) != nullptr
                              && std::freopen ("CONOUT$", "w", stderr) != nullptr;
        // A failed reopen is accepted; the flag is kept only to mark that.
        juce::ignoreUnused (reopened);
    }
#endif
}

// Under Wine, a Wine server started without a display makes no windows, not
// even the framework's hidden message window: the program would wait for
// ever for messages that are never delivered. Windows itself always can.
bool canMakeWindows()
{
#if defined(_WIN32)
    // A zero-sized STATIC window serves only as a probe and is destroyed at once; on builds other
    // than Windows the function always gives true.
    const auto window = CreateWindowExW (0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW (nullptr), nullptr);
    if (window == nullptr)
        return false;

    DestroyWindow (window);
#endif
    return true;
}

constexpr const char* waitOption = "--wait";
constexpr const char* portOption = "--port";

// "--option VALUE" or "--option=VALUE".
bool isOptionWithValue (const juce::String& argument, const char* option)
{
    // Exactly "--wait" takes its value from the next argument and "--wait=5" from after the "=";
    // "--waiting" matches neither and becomes an unknown option.
    return argument == option || argument.startsWith (juce::String (option) + "=");
}

// A day: longer than any workshop waits, short of an overflow.
constexpr int longestPedalWaitSeconds = 24 * 60 * 60;

// Whole seconds, digits only: "5s", "-1" or "1e3" are mistakes, not guesses.
std::optional<int> parseSeconds (const juce::String& text)
{
    // Five digits at most keep getIntValue inside an int; the bound below then rejects the rest.
    // For example "86400" is accepted, "90000" passes this check but is rejected below, "123456"
    // fails here, and "0" means look once.
    if (text.isEmpty() || text.length() > 5 || ! text.containsOnly ("0123456789"))
        return std::nullopt;

    const auto seconds = text.getIntValue();
    if (seconds > longestPedalWaitSeconds)
        return std::nullopt;

    return seconds;
}

// One line of the help's exit code table: the code and what it means.
struct ExitCodeRow
{
    int code;
    const char* meaning;
};

// The help's table of exit codes, one row for each of ExitCode's, in its
// order; the README and the manual page copy it.
constexpr ExitCodeRow exitCodeRows[] = {
    { ExitCode::success, "success: the update succeeded (with --all: every update; without --autoupdate: no update failed), or --list found a pedal" },
    { ExitCode::failure, "failure: an update failed or its window was closed before the verdict, or the window could not open" },
    { ExitCode::noPedal, "no pedal: no pedal answered (within the --wait), or --list found none" },
    { ExitCode::usageError, "usage error: the command line was wrong; nothing was run" },
    { ExitCode::anotherCopy, "another copy: another copy of the program is running; nothing was run" },
};

constexpr int helpWidth = 79;
constexpr int exitCodeIndent = 7;

// "  CODE " and the meaning, wrapped at word ends under the meaning's start.
juce::String formatExitCodeRow (const ExitCodeRow& row)
{
    const auto indent = juce::String::repeatedString (" ", exitCodeIndent);
    // The code column is seven wide: code 0 gives "  0" padded to seven characters, so every
    // meaning starts in the eighth column.
    auto line = ("  " + juce::String (row.code)).paddedRight (' ', exitCodeIndent);
    juce::String text;
    const auto words = juce::StringArray::fromTokens (row.meaning, " ", {});
    for (int i = 0; i < words.size(); ++i)
    {
        // A word joins the current line only if the line, a space and the word fit in helpWidth;
        // otherwise the line is flushed and a new one starts with the seven-space indent. The
        // first word is never checked, so a word longer than the width still lands, overlong.
        if (i > 0 && line.length() + 1 + words[i].length() > helpWidth)
        {
            text << line << "\n";
            line = indent;
        }
        else if (i > 0)
            line << " ";

        line << words[i];
    }
    // The last, unfinished line is added after the loop, so each row ends with exactly one
    // newline.
    return text + line + "\n";
}

juce::String exitCodeTable()
{
    juce::String table;
    for (const auto& row : exitCodeRows)
        table << formatExitCodeRow (row);

    return table;
}

// The usage line after the program's name, and what the program is for.
juce::String describeUse (Face face)
{
    // The console face shows the choice of --autoupdate or --list in parentheses, as it needs one;
    // the window face uses brackets, since no options opens the window.
    if (face == Face::lines)
        return " (--autoupdate [--wait SECONDS] [--all] | --list) [--port NAME] [--json]\n"
               "Updates the firmware of a Zorvy pedal connected over USB MIDI, for scripts: it\n"
               "opens no window, says what it does on standard error, and its exit code tells\n"
               "the result. zorvy-updater.exe is the program with the window.\n";

    return " [--autoupdate [--wait SECONDS] [--all] | --list] [--port NAME] [--json]\n"
           "Updates the firmware of a Zorvy pedal connected over USB MIDI. Without options\n"
           "it opens its window, finds the pedal and updates it when you press \"update\".\n";
}

juce::String describeUnknown (const juce::String& argument)
{
    // A leading dash makes it an option: "-x" gives "unknown option '-x'", while "foo" gives
    // "unexpected argument 'foo'".
    if (argument.startsWith ("-"))
        return "unknown option '" + argument + "'";

    return "unexpected argument '" + argument + "'";
}
} // namespace

CommandLine::CommandLine (const juce::StringArray& arguments)
{
    // Combinations are judged only after the whole walk, so the order of arguments does not
    // matter: "--wait 5 --autoupdate" is accepted.
    bool automatic = false, list = false, help = false, version = false, wait = false, all = false;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        if (isAutoupdate (argument))
            automatic = true;
        else if (argument == "--list")
            list = true;
        else if (argument == "--all")
            all = true;
        else if (argument == "--json")
            json = true;
        else if (isOptionWithValue (argument, waitOption))
        {
            wait = true;
            juce::String seconds;
            // readOptionValue may advance i past a separate value, so the loop's own increment
            // skips that value.
            if (! readOptionValue (arguments, i, waitOption, "a number of seconds", seconds) || ! readPedalWait (seconds))
                return;
        }
        else if (isOptionWithValue (argument, portOption))
        {
            if (! readOptionValue (arguments, i, portOption, "a port name", portName))
                return;
        }
        else if (isHelp (argument))
            help = true;
        else if (isVersion (argument))
            version = true;
        else
        {
            // The first unknown argument ends the parse, so a mistake wins even over an earlier
            // --help: "--help --bogus" is a usage error.
            failWith (describeUnknown (argument));
            return;
        }
    }

    // Help wins over everything, then the version; then the first failing combination is reported.
    // For example "--list --all" fails on "'--all' works only with --autoupdate", because --list
    // is tested only after the conflicts.
    if (help)
        request = Request::showHelp;
    else if (version)
        request = Request::showVersion;
    else if (list && automatic)
        failWith ("--list and --autoupdate do not go together");
    else if (wait && ! automatic)
        failWith (juce::String ("'") + waitOption + "' works only with --autoupdate");
    else if (all && ! automatic)
        failWith ("'--all' works only with --autoupdate");
    // Each pedal of --all is named by its identity, never by a name.
    else if (all && portName.isNotEmpty())
        failWith ("--all and --port do not go together");
    else if (json && ! automatic && ! list)
        failWith ("'--json' works only with --autoupdate or --list");
    else if (list)
        request = Request::listPedals;
    else if (all)
        request = Request::allPedalsRun;
    else
        request = automatic ? Request::automaticRun : Request::interactiveRun;
}

// Takes the value of the option at `index`, from after its "=" or from the
// next argument, which it then consumes.
bool CommandLine::readOptionValue (const juce::StringArray& arguments, int& index, const char* option, const char* valueKind, juce::String& value)
{
    // "--port" as the last argument and "--port=" both leave the value empty and fail. The next
    // argument is taken whatever it is: "--port --json" names a port "--json".
    const auto& argument = arguments[index];
    if (argument != option)
        value = argument.fromFirstOccurrenceOf ("=", false, false);
    else if (index + 1 < arguments.size())
        value = arguments[++index];
    else
        value.clear();

    if (value.isNotEmpty())
        return true;

    failWith (juce::String ("option '") + option + "' needs " + valueKind);
    return false;
}

bool CommandLine::readPedalWait (const juce::String& value)
{
    const auto seconds = parseSeconds (value);
    if (! seconds.has_value())
    {
        // The message names the accepted range, 0 to longestPedalWaitSeconds.
        failWith (juce::String ("invalid number of seconds for '") + waitOption + "': '" + value + "' (0 to "
                  + juce::String (longestPedalWaitSeconds) + ")");
        return false;
    }

    pedalWaitSeconds = *seconds;
    return true;
}

void CommandLine::failWith (const juce::String& mistake)
{
    // Each constructor calls this at most once before returning or ending its checks, so `error`
    // holds that one mistake.
    request = Request::usageError;
    error = mistake;
}

bool CommandLine::writesJson() const noexcept
{
    return json;
}

int CommandLine::getPedalWaitSeconds() const noexcept
{
    return pedalWaitSeconds;
}

const juce::String& CommandLine::getPortName() const noexcept
{
    return portName;
}

CommandLine::Request CommandLine::getRequest() const noexcept
{
    return request;
}

const juce::String& CommandLine::getError() const noexcept
{
    return error;
}

std::optional<int> CommandLine::answerWithoutRunning (const juce::String& programName,
                                                      const model::FirmwareBaseClass& firmware,
                                                      std::ostream& out,
                                                      std::ostream& err,
                                                      Face face) const
{
    // Help and the version exit with 0 and a mistake with ExitCode::usageError; every run request
    // gives nothing, and the caller then starts the framework.
    switch (request)
    {
        case Request::showHelp:
            out << getUsage (programName, face);
            return 0;

        case Request::showVersion:
            out << programName << " " << ZORVY_UPDATER_VERSION << "\nfirmware: " << firmware.getProductName() << " "
                << firmware.getVersion() << " - R" << firmware.getSVNNumber()
                << (firmware.isStandIn() ? " (" + model::Model::getStandInNotice() + ")" : juce::String()) << "\n";
            return 0;

        case Request::usageError:
            err << programName << ": " << error << "\nTry '" << programName << " --help' for more information.\n";
            return ExitCode::usageError;

        case Request::interactiveRun:
        case Request::automaticRun:
        case Request::allPedalsRun:
        case Request::listPedals:
        default:
            return std::nullopt;
    }
}

juce::String CommandLine::getNoDisplayText()
{
    return "no graphical display found: the window needs one (is DISPLAY set?); --autoupdate updates without it";
}

juce::String CommandLine::getNoWindowText()
{
    return "this program opens no window: --autoupdate updates without one, and zorvy-updater.exe opens it";
}

juce::String CommandLine::getSecondCopyText()
{
    return "another copy of the program is already running; close it first";
}

juce::String CommandLine::getUsage (const juce::String& programName, Face face)
{
    return "Usage: " + programName + describeUse (face)
           + "The pedal may be plugged in before or after the program starts.\n"
           "\n"
           "Options:\n"
           "  --autoupdate    update the pedal as soon as it is found, without waiting for\n"
           "                  anyone, then quit; the exit code tells the result\n"
           "  --wait SECONDS  with --autoupdate: wait up to SECONDS for a pedal to be\n"
           "                  plugged in before giving up (default 0: look once)\n"
           "  --all           with --autoupdate: update every pedal found in boot mode, one\n"
           "                  after another, each with a verdict line; pedals in normal\n"
           "                  mode are named and left alone; with --wait, wait for at\n"
           "                  least one in boot mode\n"
           "  --list          print the pedals found, one a line: the port name, a tab,\n"
           "                  and \"boot mode\" or \"normal mode\"; then exit\n"
           "  --port NAME     update (or list) only the pedal on the port pair NAME, as\n"
           "                  --list prints it; the others are left alone\n"
           "  --json          with --autoupdate or --list: write each event (a pedal found,\n"
           "                  a status, the progress, a verdict, the end) as one JSON\n"
           "                  object a line on standard output; the lines for people stay\n"
           "                  on standard error\n"
           "  -h, --help      print this help and exit\n"
           "  --version       print the program's version and the firmware it carries, and exit\n"
           "\n"
           "Exit codes (a POSIX shell shows -1 as 255):\n"
           + exitCodeTable();
}

int CommandLine::runProgram (const juce::String& programName,
                             juce::JUCEApplicationBase* (*createApplication)(),
                             const EntryArguments& entry,
                             Face face)
{
    // Attaching comes first so that even the help and a mistake reach a console that started a
    // windowed Windows program.
    attachToCallersConsole();
    const CommandLine commandLine (entry.getArguments());
    if (const auto exitCode = commandLine.answerWithoutRunning (programName, model::FirmwareClass(), std::cout, std::cerr, face))
        return *exitCode;

    // The probe comes after the answers, so help, the version and mistakes work without a display;
    // only a run needs windows.
    if (! canMakeWindows())
    {
        std::cerr << programName << ": no graphical display found: the program cannot run without one" << std::endl;
        return ExitCode::failure;
    }

    // The factory must be set before the framework's main runs, since that is where the
    // application object is made.
    juce::JUCEApplicationBase::createInstance = createApplication;
    return entry.startFramework();
}

CommandLine::EntryArguments::EntryArguments (int count, const char** values)
        : argc (count),
          argv (values)
{
}

juce::StringArray CommandLine::EntryArguments::getArguments() const
{
    // Default EntryArguments have a null argv: the framework then reads the process's command
    // line. Otherwise argv[0], the program's name, is skipped and the rest are read as UTF-8.
    if (argv == nullptr)
        return juce::JUCEApplicationBase::getCommandLineParameterArray();

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    return arguments;
}

int CommandLine::EntryArguments::startFramework() const
{
#if JUCE_WINDOWS
    // On Windows the framework's main reads the command line itself, so argc and argv are not
    // passed.
    return juce::JUCEApplicationBase::main();
#else
    return juce::JUCEApplicationBase::main (argc, argv);
#endif
}
