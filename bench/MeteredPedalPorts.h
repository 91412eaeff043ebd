#pragma once

#include "MeteredSink.h"
#include "pedal/VirtualPedalPorts.h"

#include <memory>

// The pedal's virtual ports, with its intake metered (see MeteredSink).
class MeteredPedalPorts : public pedal::PedalPorts
{
public:
    explicit MeteredPedalPorts (pedal::VirtualPortSystem& system);

    void appear (const juce::String& name, pedal::MidiSink& receiver) override;
    void disappear() override;
    void sendToHost (const juce::MidiMessage& message) override;

    // CPU time the pedal has spent on what the host sent it.
    double getCpuSeconds() const;

private:
    pedal::VirtualPedalPorts ports;
    juce::CriticalSection lock;
    std::unique_ptr<MeteredSink> sink;
    // Sinks of ports shown before: a message may still be on its way to one.
    std::vector<std::unique_ptr<MeteredSink>> earlierSinks;
};
