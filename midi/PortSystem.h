#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

namespace midi
{
// An open input port. Destroying it closes the port: once the destructor has
// returned no callback runs, and a callback that is running is waited for.
class InputPort
{
public:
    virtual ~InputPort() = default;
};

// An open output port.
class OutputPort
{
public:
    virtual ~OutputPort() = default;

    // Hands one complete message to the port system.
    virtual void send (const juce::MidiMessage& message) = 0;
};

// The operating system's MIDI, as far as the link needs it. The link reaches
// ports only through this, so that a virtual port system can stand in.
class PortSystem
{
public:
    virtual ~PortSystem() = default;

    // The ports, in the system's order: each with its name, and the
    // identifier that the system gives it, which tells apart ports of one
    // name and stays with a port while it is there.
    virtual juce::Array<juce::MidiDeviceInfo> getInputs() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> getOutputs() = 0;

    juce::StringArray getInputNames() { return namesOf (getInputs()); }
    juce::StringArray getOutputNames() { return namesOf (getOutputs()); }

    // Opens and starts the input at `index` of the last getInputs list;
    // each complete incoming message is delivered to `callback` on a thread
    // of the port system. Null when the port cannot be opened.
    virtual std::unique_ptr<InputPort> openInput (int index, juce::MidiInputCallback& callback) = 0;

    // Opens the output at `index` of the last getOutputs list; null when
    // the port cannot be opened.
    virtual std::unique_ptr<OutputPort> openOutput (int index) = 0;

    // Empty while the system is there; otherwise what is missing, in words
    // for the user. A missing system simply lists no ports.
    virtual juce::String describeMissingSystem() { return {}; }

private:
    static juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& ports)
    {
        juce::StringArray names;
        for (const auto& port : ports)
            names.add (port.name);
        return names;
    }
};
} // namespace midi
