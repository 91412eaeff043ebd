#pragma once

#include "midi/PortSystem.h"

namespace midi
{
// The operating system's MIDI ports through JUCE. Opening goes by the
// identifier of the last listed devices, since names need not be unique.
class JucePortSystem : public PortSystem
{
public:
    JucePortSystem();

    juce::Array<juce::MidiDeviceInfo> getInputs() override;
    juce::Array<juce::MidiDeviceInfo> getOutputs() override;
    std::unique_ptr<InputPort> openInput (int index, juce::MidiInputCallback& callback) override;
    std::unique_ptr<OutputPort> openOutput (int index) override;
    juce::String describeMissingSystem() override;

private:
    juce::String missingSystem;
    juce::Array<juce::MidiDeviceInfo> inputs;
    juce::Array<juce::MidiDeviceInfo> outputs;
};
} // namespace midi
