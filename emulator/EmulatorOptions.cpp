#include "emulator/EmulatorOptions.h"

namespace emulator
{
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

        if (i + 1 >= arguments.size())
            return juce::Result::fail ("missing value after " + option);

        const auto& value = arguments[++i];
        if (option == "--scenario")
        {
            const auto scenario = pedal::parseScenario (value);
            if (! scenario.has_value())
                return juce::Result::fail ("unknown scenario \"" + value + "\"");
            options.scenario = *scenario;
        }
        else if (option == "--record")
        {
            options.recordFile = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        }
        else if (option == "--seconds")
        {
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
    return "usage: zorvy-pedal-emulator [--scenario NAME] [--record FILE] [--seconds N] [--realtime]\n"
           "  Shows the virtual Zorvy pedal on real MIDI ports until SIGTERM or SIGINT\n"
           "  (or N seconds). The record FILE gets, as they happen, the frames received\n"
           "  with their times, the gaps between data frames, the verdicts and the\n"
           "  revision number. --realtime receives at real-time priority (root may),\n"
           "  so that a busy sender does not shift the times of arrival.\n"
           "  Scenarios: "
           + pedal::getScenarioNames().joinIntoString (", ") + " (default boot)";
}
} // namespace emulator
