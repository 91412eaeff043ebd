#pragma once

#include "pedal/MidiSink.h"
#include "pedal/VirtualPortSystem.h"

#include <vector>

namespace pedal
{
// Another device on the computer: it never answers the pedal's ping. It
// keeps what the host sent it, and may send it straight back on an input of
// its own, as the system's MIDI through port does.
class OtherDevice : public MidiSink
{
public:
    static constexpr int noEcho = 0;
    static constexpr size_t maxKeptMessages = 1024;

    explicit OtherDevice (VirtualPortSystem& system, int echoInputId = noEcho);

    // Called on the host's sending thread.
    void receive (const juce::MidiMessage& message) override;

    std::vector<juce::MidiMessage> getReceived() const;

private:
    VirtualPortSystem& system;
    const int echoInputId;
    juce::CriticalSection lock;
    std::vector<juce::MidiMessage> received;
};
} // namespace pedal
