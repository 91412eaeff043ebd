#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace pedal
{
// What else may come in on the pedal's port: SysEx of other makers, other
// devices and other models, SysEx too short to carry a command, and
// ordinary MIDI messages. Replies among them carry revision number 7, so
// that one taken for the pedal's shows.
class NoiseSource
{
public:
    explicit NoiseSource (juce::uint8 pedalModelId);

    // The next noise message, round the list.
    juce::MidiMessage next();

    const juce::Array<juce::MidiMessage>& getAll() const;

private:
    juce::Array<juce::MidiMessage> messages;
    int nextIndex = 0;
};
} // namespace pedal
