/*
 * Tests how CommandLine reads the updater's arguments and what it answers without running an
 * update: the request it chooses, its error text, the wait and port it takes, and the help,
 * version and error output with their exit codes. answerTo builds a CommandLine, lets it answer
 * into string streams about a fixed firmware, and returns the exit code and both streams, so that
 * each test compares whole texts.
 */
#include "app/CommandLine.h"
#include "app/ExitCode.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

namespace
{
using Request = CommandLine::Request;

// A firmware with a fixed name, version text and number, and with the isStandIn result that the
// test picks, so the version output can be compared whole.
class NamedImage final : public model::FirmwareBaseClass
{
public:
    // These three values appear in the version output as 'Pedal 0.9.01 - R987'.
    explicit NamedImage (bool isStandInImage) : FirmwareBaseClass ("Pedal", "0.9.01", 987), standIn (isStandInImage) {}
    bool isStandIn() const override { return standIn; }

private:
    const bool standIn;
};

// An empty exitCode means the command line left the run to the application instead of answering
// itself.
struct Answer
{
    std::optional<int> exitCode;
    std::string out, err;
};

Answer answerTo (const juce::StringArray& arguments, bool standIn = false)
{
    std::ostringstream out, err;
    // The program name given here starts the usage line, the error line and the hint.
    const auto exitCode = CommandLine (arguments).answerWithoutRunning ("zorvy-updater", NamedImage (standIn), out, err);
    return { exitCode, out.str(), err.str() };
}
} // namespace

TEST (CommandLine, RequestsAndMistakes)
{
    // Each row gives arguments and the request, error text, wait seconds and port name that
    // CommandLine must derive from them.
    const struct
    {
        juce::StringArray arguments;
        Request request;
        const char* error;
        // Rows that leave these out expect 0 and an empty name; a row with an error can still
        // expect the value that was given, as the '--wait 30' row without --autoupdate does.
        int pedalWaitSeconds = 0;
        const char* portName = "";
    } cases[] = {
        { {}, Request::interactiveRun, "" },
        { { "--autoupdate" }, Request::automaticRun, "" },
        { { "--AutoUpdate" }, Request::automaticRun, "" },
        { { "--AUTOUPDATE" }, Request::automaticRun, "" },
        { { "--autoupdate", "--autoupdate" }, Request::automaticRun, "" },
        { { "--help" }, Request::showHelp, "" },
        { { "-h" }, Request::showHelp, "" },
        { { "--version" }, Request::showVersion, "" },
        // Help wins over what it is asked beside, as users expect of --help.
        { { "--autoupdate", "--help" }, Request::showHelp, "" },
        { { "--autoupdat" }, Request::usageError, "unknown option '--autoupdat'" },
        { { "-autoupdate" }, Request::usageError, "unknown option '-autoupdate'" },
        { { "--autoupdate " }, Request::usageError, "unknown option '--autoupdate '" },
        { { " --autoupdate" }, Request::usageError, "unexpected argument ' --autoupdate'" },
        { { "--auto-update" }, Request::usageError, "unknown option '--auto-update'" },
        { { "--autoupdate", "pedal" }, Request::usageError, "unexpected argument 'pedal'" },
        // A mistake is never hidden behind a valid option.
        { { "--help", "--verbose" }, Request::usageError, "unknown option '--verbose'" },
        { { "" }, Request::usageError, "unexpected argument ''" },
        { { "--autoupdate", "--wait", "30" }, Request::automaticRun, "", 30 },
        { { "--wait=0", "--autoupdate" }, Request::automaticRun, "", 0 },
        { { "--autoupdate", "--wait", "86400" }, Request::automaticRun, "", 86400 },
        { { "--autoupdate", "--wait" }, Request::usageError, "option '--wait' needs a number of seconds" },
        { { "--autoupdate", "--wait", "5s" }, Request::usageError, "invalid number of seconds for '--wait': '5s' (0 to 86400)" },
        { { "--autoupdate", "--wait", "-1" }, Request::usageError, "invalid number of seconds for '--wait': '-1' (0 to 86400)" },
        { { "--autoupdate", "--wait=" }, Request::usageError, "option '--wait' needs a number of seconds" },
        { { "--autoupdate", "--wait", "86401" }, Request::usageError, "invalid number of seconds for '--wait': '86401' (0 to 86400)" },
        { { "--autoupdate", "--wait", "99999999999" }, Request::usageError, "invalid number of seconds for '--wait': '99999999999' (0 to 86400)" },
        // Without --autoupdate the window would wait for a person anyway.
        { { "--wait", "30" }, Request::usageError, "'--wait' works only with --autoupdate", 30 },
        { { "--list" }, Request::listPedals, "" },
        { { "--list", "--port", "Zorvy boot 2" }, Request::listPedals, "", 0, "Zorvy boot 2" },
        { { "--port=Zorvy boot", "--autoupdate" }, Request::automaticRun, "", 0, "Zorvy boot" },
        { { "--port", "Zorvy boot" }, Request::interactiveRun, "", 0, "Zorvy boot" },
        { { "--port" }, Request::usageError, "option '--port' needs a port name" },
        { { "--port=" }, Request::usageError, "option '--port' needs a port name" },
        // The list would be printed and the update silently not run.
        { { "--list", "--autoupdate" }, Request::usageError, "--list and --autoupdate do not go together" },
        { { "--autoupdate", "--all", "--wait", "60" }, Request::allPedalsRun, "", 60 },
        { { "--all" }, Request::usageError, "'--all' works only with --autoupdate" },
        { { "--list", "--all" }, Request::usageError, "'--all' works only with --autoupdate" },
        { { "--autoupdate", "--all", "--port", "Zorvy boot" }, Request::usageError, "--all and --port do not go together", 0, "Zorvy boot" },
        { { "--json" }, Request::usageError, "'--json' works only with --autoupdate or --list" },
        { { "--json", "--list" }, Request::listPedals, "" },
        { { "--autoupdate", "--json" }, Request::automaticRun, "" },
    };

    // Each row builds its own CommandLine, so nothing carries over from one row to the next.
    for (const auto& c : cases)
    {
        const CommandLine commandLine (c.arguments);
        // Joined with '|' so that a failure shows empty or space-padded arguments such as '' or '
        // --autoupdate'.
        const auto shown = c.arguments.joinIntoString ("|");
        EXPECT_EQ (commandLine.getRequest(), c.request) << shown;
        EXPECT_EQ (commandLine.getError(), juce::String (c.error)) << shown;
        EXPECT_EQ (commandLine.getPedalWaitSeconds(), c.pedalWaitSeconds) << shown;
        EXPECT_EQ (commandLine.getPortName(), juce::String (c.portName)) << shown;
    }
}

TEST (CommandLine, HelpListsEveryOptionAndExitCodeOnStandardOutput)
{
    const auto answer = answerTo ({ "--help" });

    // Help is no mistake: it returns 0 and writes nothing to standard error.
    EXPECT_EQ (answer.exitCode, 0);
    EXPECT_TRUE (answer.err.empty());
    // Each text may stand anywhere in the output; '\n  0 ', '\n  -1 ' and '\n  2 ' match exit-code
    // rows that begin a line after two spaces.
    for (const auto* expected : { "Usage: zorvy-updater [--autoupdate [--wait SECONDS] [--all] | --list] [--port NAME] [--json]", "--autoupdate", "--wait SECONDS",
                                  "--list", "--port NAME", "--all", "--json", "-h, --help", "--version", "\n  0 ", "\n  -1 ", "\n  2 " })
        EXPECT_NE (answer.out.find (expected), std::string::npos) << expected;
}

// The help's table is the one that scripts rely on: a row for each way a run
// ends, with the code that the program returns for it.
TEST (CommandLine, HelpTellsEachExitCodeAsTheProgramReturnsIt)
{
    const auto help = juce::String (answerTo ({ "--help" }).out);
    // Keeps everything after the table's heading; an empty rest means the heading is missing, and
    // the test stops there.
    const auto table = help.fromFirstOccurrenceOf ("Exit codes (a POSIX shell shows -1 as 255):\n", false, false);
    ASSERT_TRUE (table.isNotEmpty()) << help;

    std::vector<std::pair<int, juce::String>> rows;
    for (const auto& line : juce::StringArray::fromLines (table.trimEnd()))
    {
        // Lines indented by seven spaces continue a description; any other line starts a row, so '
        // 7  some name: more' gives {7, "some name"}.
        if (! line.startsWith ("       "))
            rows.emplace_back (line.trim().upToFirstOccurrenceOf (" ", false, false).getIntValue(),
                               line.trim().fromFirstOccurrenceOf (" ", false, false).trim().upToFirstOccurrenceOf (":", false, false));
        // Every line, continuation lines too, must fit in 79 columns.
        EXPECT_LE (line.length(), 79) << line;
    }

    // The rows must come in exactly this order with the codes from ExitCode, so the help cannot
    // drift from what the program returns.
    const std::vector<std::pair<int, juce::String>> expected = {
        { ExitCode::success, "success" },       { ExitCode::failure, "failure" },           { ExitCode::noPedal, "no pedal" },
        { ExitCode::usageError, "usage error" }, { ExitCode::anotherCopy, "another copy" },
    };
    EXPECT_EQ (rows, expected) << table;
}

// The Windows console companion opens no window: its help does not offer one.
TEST (CommandLine, ConsoleCompanionsHelpOffersOnlyRunsWithoutAWindow)
{
    std::ostringstream out, err;
    // A different program name and Face::lines are what make this help differ from the window
    // program's.
    const auto exitCode = CommandLine ({ "--help" }).answerWithoutRunning ("zorvy-updater-cli", NamedImage (false), out, err, Face::lines);

    EXPECT_EQ (exitCode, ExitCode::success);
    const auto help = out.str();
    // rfind from position 0 returns 0 only when the help starts with this usage line, whose
    // parentheses stand where the window program's has square brackets.
    EXPECT_EQ (help.rfind ("Usage: zorvy-updater-cli (--autoupdate [--wait SECONDS] [--all] | --list) [--port NAME] [--json]\n", 0), 0u) << help;
    EXPECT_NE (help.find ("opens no window"), std::string::npos) << help;
    EXPECT_EQ (help.find ("opens its window"), std::string::npos) << help;
    // Its options and exit codes are the program's.
    const auto windowHelp = answerTo ({ "--help" }).out;
    // Everything from the Options heading on must equal the window program's help byte for byte.
    EXPECT_EQ (help.substr (help.find ("\nOptions:")), windowHelp.substr (windowHelp.find ("\nOptions:")));
}

TEST (CommandLine, VersionNamesTheProgramAndTheFirmwareItCarries)
{
    const auto release = answerTo ({ "--version" });
    EXPECT_EQ (release.exitCode, 0);
    // ZORVY_UPDATER_VERSION must be a string literal, since it is joined to the literals beside
    // it.
    EXPECT_EQ (release.out, "zorvy-updater " ZORVY_UPDATER_VERSION "\nfirmware: Pedal 0.9.01 - R987\n");

    const auto standIn = answerTo ({ "--version" }, true);
    // With isStandIn returning true, only the firmware line changes: the note in parentheses is
    // added at its end.
    EXPECT_EQ (standIn.out, "zorvy-updater " ZORVY_UPDATER_VERSION "\nfirmware: Pedal 0.9.01 - R987 (stand-in firmware for testing: not for a real pedal)\n");
}

TEST (CommandLine, MistakeIsOneLineAndAHintOnStandardErrorWithItsOwnExitCode)
{
    // '--autoupdat' lacks its last letter, so it must not pass as --autoupdate.
    const auto answer = answerTo ({ "--autoupdat" });

    EXPECT_EQ (answer.exitCode, ExitCode::usageError);
    // The usage code must differ from both success and failure, so a script can tell a mistake
    // from a finished run.
    EXPECT_NE (answer.exitCode, ExitCode::success);
    EXPECT_NE (answer.exitCode, ExitCode::failure);
    // Nothing goes to standard output; standard error gets the message after the program name,
    // then the hint line.
    EXPECT_TRUE (answer.out.empty());
    EXPECT_EQ (answer.err, "zorvy-updater: unknown option '--autoupdat'\nTry 'zorvy-updater --help' for more information.\n");
}

TEST (CommandLine, RunsAreLeftToTheApplication)
{
    // No arguments and '--AUTOUPDATE' both ask for a run, so answerWithoutRunning returns no code
    // and prints nothing.
    for (const auto& arguments : { juce::StringArray(), juce::StringArray ({ "--AUTOUPDATE" }) })
    {
        const auto answer = answerTo (arguments);
        EXPECT_FALSE (answer.exitCode.has_value());
        EXPECT_TRUE (answer.out.empty() && answer.err.empty());
    }
}
