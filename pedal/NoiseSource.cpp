#include "pedal/NoiseSource.h"

namespace pedal
{
namespace
{
juce::MidiMessage fromBytes (std::initializer_list<juce::uint8> bytes)
{
    const juce::Array<juce::uint8> raw (bytes);
    return juce::MidiMessage (raw.begin(), raw.size());
}

juce::Array<juce::MidiMessage> noiseFor (juce::uint8 mm)
{
    const auto otherModel = static_cast<juce::uint8> (mm + 1);
    return {
        fromBytes ({ 0xf0, 0x00, 0x7e, 0x5b, 0x00, mm, 0x02, 0x00, 0x07, 0x00, 0x00, 0x00, 0xf7 }), // another maker
        fromBytes ({ 0xf0, 0x00, 0x7e, 0x5a, 0x01, mm, 0x02, 0x00, 0x07, 0x00, 0x00, 0x00, 0xf7 }), // another device byte
        fromBytes ({ 0xf0, 0x00, 0x7e, 0x5a, 0x00, otherModel, 0x02, 0x00, 0x07, 0x00, 0x00, 0x00, 0xf7 }), // another model
        fromBytes ({ 0xf0, 0x00, 0x7e, 0x5a, 0x00, otherModel, 0x01, 0xf7 }), // another model's ping answer
        fromBytes ({ 0xf0, 0x00, 0x7e, 0x5a, 0x00, mm, 0xf7 }), // the header without a command byte
        fromBytes ({ 0xf0, 0x00, 0x7e, 0xf7 }),
        fromBytes ({ 0xf0, 0xf7 }),
        juce::MidiMessage::noteOn (1, 64, static_cast<juce::uint8> (100)),
        juce::MidiMessage::controllerEvent (1, 7, 100),
        juce::MidiMessage::midiClock(),
    };
}
} // namespace

NoiseSource::NoiseSource (juce::uint8 mm)
    : messages (noiseFor (mm))
{
}

juce::MidiMessage NoiseSource::next()
{
    auto message = messages[nextIndex];
    nextIndex = (nextIndex + 1) % messages.size();
    return message;
}

const juce::Array<juce::MidiMessage>& NoiseSource::getAll() const
{
    return messages;
}
} // namespace pedal
