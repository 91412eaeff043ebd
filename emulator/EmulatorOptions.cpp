/*
 * Reads the emulator's command line into options and gives its usage text. Arguments are read left
 * to right: each option but --realtime takes the next argument as its value. The first unknown
 * option or bad value ends parsing with a failure, and the options set before it stay set.
 */
#include "emulator/EmulatorOptions.h"

namespace emulator
{
namespace
{
// Nine digits always fit the revision's 32 bits.
constexpr int maxRevisionDigits = 9;

bool isRevision (const juce::String& value)
{
    // One to nine decimal digits, so "1100" passes while "-5", "+7" and "12.0" do not.
    return value.isNotEmpty() && value.length() <= maxRevisionDigits && value.containsOnly ("0123456789");
}
} // namespace

juce::Result EmulatorOptions::parse (const juce::StringArray& arguments, EmulatorOptions& options)
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& option = arguments[i];
        if (option == "--realtime")
        {
            options.receivePriority = JucePedalPorts::ReceivePriority::realTime;
            continue;
        }

        // An option that needs a value but comes last fails here, e.g. a lone "--record".
        if (i + 1 >= arguments.size())
            return juce::Result::fail ("missing value after " + option);

        // Skips past the value, so the loop goes on at the next option.
        const auto& value = arguments[++i];
        if (option == "--scenario")
        {
            const auto scenario = pedal::parseScenario (value);
            if (! scenario.has_value())
                return juce::Result::fail ("unknown scenario \"" + value + "\"");
            options.scenario = *scenario;
        }
        else if (option == "--revision")
        {
            if (! isRevision (value))
                return juce::Result::fail ("--revision takes a whole number of up to nine digits, not \"" + value + "\"");
            options.revision = value.getIntValue();
        }
        else if (option == "--record")
        {
            // A relative path is taken from the working directory at parse time.
            options.recordFile = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        }
        else if (option == "--seconds")
        {
            // Digits and points only, so signs and exponents fail; "0" and "." read as 0.0 and
            // fail as well.
            if (! value.containsOnly ("0123456789.") || value.getDoubleValue() <= 0.0)
                return juce::Result::fail ("--seconds takes a positive number, not \"" + value + "\"");
            options.seconds = value.getDoubleValue();
        }
        else
        {
            return juce::Result::fail ("unknown option " + option);
        }
    }

    return juce::Result::ok();
}

juce::String EmulatorOptions::usage()
{
    return "usage: zorvy-pedal-emulator [--scenario NAME] [--revision N] [--record FILE] [--seconds N] [--realtime]\n"
           "  Shows the virtual Zorvy pedal on real MIDI ports until SIGTERM or SIGINT\n"
           "  (or N seconds), and prints the ports' identities each time they appear.\n"
           "  --revision N sets the firmware revision that the pedal runs before an\n"
           "  update (default 1100). The record FILE gets, as they happen, the frames\n"
           "  received with their times, the gaps between data frames, the verdicts\n"
           "  and the revision number. --realtime receives at real-time priority (root\n"
           "  may), so that a busy sender does not shift the times of arrival.\n"
           "  Scenarios: "
           + pedal::getScenarioNames().joinIntoString (", ") + " (default boot)";
}
} // namespace emulator
