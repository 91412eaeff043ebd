#include "midi/JucePortSystem.h"

#if JUCE_LINUX
 #include <alsa/asoundlib.h>
#endif

#include "midi/JuceInputPort.h"
#include "midi/JuceOutputPort.h"
#include "midi/SequencerProblem.h"

namespace midi
{
namespace
{
#if JUCE_LINUX
void ignoreAlsaError (const char*, int, const char*, int, const char*, ...) {}

// JUCE opens the ALSA sequencer on every look at the ports, and ALSA prints
// its own error each time it fails. The program says it once instead, in
// words a user understands, and ALSA is silenced while it cannot be opened.
juce::String checkSequencer()
{
    snd_lib_error_set_handler (&ignoreAlsaError);
    snd_seq_t* sequencer = nullptr;
    const auto opened = snd_seq_open (&sequencer, "default", SND_SEQ_OPEN_DUPLEX, 0);
    if (opened < 0)
        return SequencerProblem::describe (opened);

    snd_seq_close (sequencer);
    snd_lib_error_set_handler (nullptr);
    return {};
}
#else
juce::String checkSequencer()
{
    return {};
}
#endif
} // namespace

JucePortSystem::JucePortSystem() : missingSystem (checkSequencer()) {}

juce::String JucePortSystem::describeMissingSystem()
{
    return missingSystem;
}

juce::Array<juce::MidiDeviceInfo> JucePortSystem::getInputs()
{
    inputs = juce::MidiInput::getAvailableDevices();
    return inputs;
}

juce::Array<juce::MidiDeviceInfo> JucePortSystem::getOutputs()
{
    outputs = juce::MidiOutput::getAvailableDevices();
    return outputs;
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
