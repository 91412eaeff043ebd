/*
 * Puts a fresh MeteredSink in front of the pedal's receiver each time a port is shown, and sums
 * the CPU time of every sink under one lock.
 */
#include "MeteredPedalPorts.h"

MeteredPedalPorts::MeteredPedalPorts (pedal::VirtualPortSystem& system) : ports (system) {}

void MeteredPedalPorts::appear (const juce::String& name, pedal::MidiSink& receiver)
{
    const juce::ScopedLock sl (lock);
    // The sink being replaced is kept rather than freed, since a message may still reach it.
    if (sink != nullptr)
        earlierSinks.push_back (std::move (sink));

    sink = std::make_unique<MeteredSink> (receiver);
    ports.appear (name, *sink);
}

void MeteredPedalPorts::disappear()
{
    ports.disappear();
}

void MeteredPedalPorts::sendToHost (const juce::MidiMessage& message)
{
    ports.sendToHost (message);
}

double MeteredPedalPorts::getCpuSeconds() const
{
    const juce::ScopedLock sl (lock);
    double total = sink != nullptr ? sink->getCpuSeconds() : 0.0;
    for (const auto& earlier : earlierSinks)
        total += earlier->getCpuSeconds();
    return total;
}
