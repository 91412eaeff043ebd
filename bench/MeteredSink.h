#pragma once

#include "pedal/MidiSink.h"

#include <atomic>

// Passes what the host sends on to the pedal and counts the CPU time the
// pedal spends on it. The virtual pedal takes each message on the host's
// sending thread, so without this its work would count as the updater's.
class MeteredSink : public pedal::MidiSink
{
public:
    explicit MeteredSink (pedal::MidiSink& pedal);

    void receive (const juce::MidiMessage& message) override;

    double getCpuSeconds() const;

    // CPU time of the calling thread so far.
    static double threadCpuSeconds();

private:
    pedal::MidiSink& pedal;
    std::atomic<double> cpuSeconds { 0.0 };
};
