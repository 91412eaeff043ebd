#pragma once

#include "protocol/ReceivedMessage.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

// What the updater says to the pedal and makes of its answers, on the frames
// of protocol/, in JUCE's types; the rules themselves are protocol's, which
// the web page shares. Like them, it works on SysEx data: the bytes between
// F0 and F7, which is what JUCE hands over and what the link keeps.
namespace midi::sysex
{
using FrameKind = protocol::FrameKind;

juce::Array<juce::uint8> buildPing (juce::uint8 modelId);
juce::Array<juce::uint8> buildSvnNumberQuery (juce::uint8 modelId);

// What the link makes of received SysEx data. Data shorter than header and
// command byte is ignored, never read past its end.
FrameKind classify (const juce::uint8* data, int size, juce::uint8 modelId);

// What the link makes of a message from an input: the one rule for every
// message that comes in. Only a whole SysEx, F0 to F7, is looked at; a piece
// of one cut short of its F7 is ignored, even when a port system hands it
// over as a message of its own.
FrameKind classify (const juce::MidiMessage& message, juce::uint8 modelId);

// The SVN number in the SysEx data of one reply frame: the first four
// unpacked payload bytes, least significant first. Empty when the payload
// unpacks to fewer than four bytes.
std::optional<juce::int32> readSvnNumber (const juce::Array<juce::uint8>& replyFrameData);
} // namespace midi::sysex
