#pragma once

#include "pedal/Scenario.h"

namespace emulator
{
// What the emulator is told on its command line.
struct EmulatorOptions
{
    pedal::Scenario scenario = pedal::Scenario::boot;
    // Where the record goes when the emulator ends; nowhere when empty.
    juce::File recordFile;
    // Where each entry of the record is also written as it happens, for
    // whoever needs to follow the pedal live; nowhere when empty.
    juce::File logFile;
    // How long it runs; 0: until SIGTERM or SIGINT.
    double seconds = 0.0;

    // Fills `options` from the arguments (without the program's name).
    static juce::Result parse (const juce::StringArray& arguments, EmulatorOptions& options);
    static juce::String usage();
};
} // namespace emulator
