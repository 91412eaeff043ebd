/*
 * Owns the JUCE input, so destroying the port deletes the input.
 */
#include "midi/JuceInputPort.h"

namespace midi
{
JuceInputPort::JuceInputPort (std::unique_ptr<juce::MidiInput> input)
    : device (std::move (input))
{
}
} // namespace midi
