#pragma once

#include "emulator/JucePedalPorts.h"
#include "pedal/Scenario.h"

#include <optional>

namespace emulator
{
// What the emulator is told on its command line.
struct EmulatorOptions
{
    pedal::Scenario scenario = pedal::Scenario::boot;
    // The revision the pedal runs before an update; empty: the scenario's.
    std::optional<juce::int32> revision;
    // Where the pedal's record goes, entry by entry as it happens, so that it
    // is whole however the emulator ends; nowhere when empty.
    juce::File recordFile;
    // How long it runs; 0: until SIGTERM or SIGINT.
    double seconds = 0.0;
    // Whether the thread that receives runs at real-time priority.
    JucePedalPorts::ReceivePriority receivePriority = JucePedalPorts::ReceivePriority::normal;

    // Fills `options` from the arguments (without the program's name).
    static juce::Result parse (const juce::StringArray& arguments, EmulatorOptions& options);
    static juce::String usage();
};
} // namespace emulator
