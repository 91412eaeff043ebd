#pragma once

#include "pedal/ActionTimer.h"
#include "pedal/BlockAssembler.h"
#include "pedal/NoiseSource.h"
#include "pedal/PedalPorts.h"
#include "pedal/PedalRecord.h"
#include "pedal/PedalSettings.h"
#include "protocol/Frame.h"
#include "timing/Clock.h"

#include <optional>

namespace pedal
{
// The Zorvy pedal's side of the SysEx exchange: it answers the ping and the
// SVN number query, takes an update in boot mode, checks it, restarts and
// comes back in normal mode. How its ports are provided is up to `ports`.
class VirtualPedal : public MidiSink
{
public:
    static constexpr const char* bootPortName = "Zorvy boot";
    static constexpr const char* normalPortName = "Zorvy";

    // Its times, the record's too, are those of `clock`.
    VirtualPedal (const PedalSettings& settings, PedalPorts& ports, timing::Clock& clock, juce::File recordFile = {});
    ~VirtualPedal() override;

    // Shows the pedal's ports (later, if its settings say so), and starts
    // its noise if it makes any.
    void start();

    // What a user does by hand: pulls the cable; plugs the pedal in, in boot
    // mode when the footswitch is held while it powers up.
    void unplug();
    void plugIn (bool inBootMode);

    // Called on the thread that carries the host's messages.
    void receive (const juce::MidiMessage& message) override;
    // The same with the arrival time given, so that tests can set the gaps
    // between frames without sleeping.
    void receiveAt (const juce::MidiMessage& message, double arrivalMs);

    const PedalRecord& getRecord() const;
    juce::String getPortName() const;

private:
    void answerPing (double timeMs);
    void answerSvnQuery (double timeMs);
    void takeUpdateFrame (const juce::uint8* data, size_t size, double arrivalMs);
    void takeDataFrame (const juce::uint8* data, size_t size, double arrivalMs);
    void finishUpdate (double timeMs);
    void restart (double timeMs);
    void comeBack();
    void powerUp (bool inBootMode);
    void scheduleNoise();
    void sendFrame (juce::uint8 command, const protocol::Bytes& payload = {});

    const PedalSettings settings;
    timing::Clock& clock;
    PedalPorts& ports;
    PedalRecord record;

    juce::CriticalSection stateLock;
    bool bootMode;
    bool present = false;
    juce::int32 revision;
    BlockAssembler assembler;
    int dataFramesSeen = 0;
    int updatesBegun = 0;
    std::optional<double> lastDataFrameMs;

    // Used on the timer's thread only.
    NoiseSource noise;
    ActionTimer timer;
};
} // namespace pedal
