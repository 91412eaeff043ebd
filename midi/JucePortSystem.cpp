#include "midi/JucePortSystem.h"

#include "midi/JuceInputPort.h"
#include "midi/JuceOutputPort.h"

namespace midi
{
namespace
{
juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
{
    juce::StringArray names;
    for (const auto& device : devices)
        names.add (device.name);
    return names;
}
} // namespace

juce::StringArray JucePortSystem::getInputNames()
{
    inputs = juce::MidiInput::getAvailableDevices();
    return namesOf (inputs);
}

juce::StringArray JucePortSystem::getOutputNames()
{
    outputs = juce::MidiOutput::getAvailableDevices();
    return namesOf (outputs);
}

std::unique_ptr<InputPort> JucePortSystem::openInput (int index, juce::MidiInputCallback& callback)
{
    if (! juce::isPositiveAndBelow (index, inputs.size()))
        return nullptr;

    auto device = juce::MidiInput::openDevice (inputs.getReference (index).identifier, &callback);
    if (device == nullptr)
        return nullptr;

    device->start();
    return std::make_unique<JuceInputPort> (std::move (device));
}

std::unique_ptr<OutputPort> JucePortSystem::openOutput (int index)
{
    if (! juce::isPositiveAndBelow (index, outputs.size()))
        return nullptr;

    auto device = juce::MidiOutput::openDevice (outputs.getReference (index).identifier);
    if (device == nullptr)
        return nullptr;

    return std::make_unique<JuceOutputPort> (std::move (device));
}
} // namespace midi
