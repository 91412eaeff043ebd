#pragma once

#include "midi/PortSystem.h"

namespace midi
{
// A started JUCE input. Deleting the MidiInput stops it and waits for a
// callback that is running, as InputPort promises.
class JuceInputPort : public InputPort
{
public:
    explicit JuceInputPort (std::unique_ptr<juce::MidiInput> device);

private:
    std::unique_ptr<juce::MidiInput> device;
};
} // namespace midi
