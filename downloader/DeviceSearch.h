#pragma once

#include "controller/ControllerIF.h"
#include "midi/MidiIf.h"

#include <atomic>

namespace downloader
{
// The start-up search for the pedal, on a thread of its own, so that the
// message thread paints the window and handles messages meanwhile. When the
// search ends it posts DeviceFound or DeviceNotFound to the Controller; a
// search cut short by a stop request posts nothing.
class DeviceSearch : private juce::Thread
{
public:
    DeviceSearch (controller::ControllerIF* controller, midi::MidiIf* midi);
    ~DeviceSearch() override;

    // Starts a search for `modelId`, once the one before it has ended.
    void start (juce::uint8 modelId);

    // Returns once no search uses the link. A search ends by itself after one
    // look per round of pairs (see midi::Midi::findDevice).
    void waitUntilDone();

    // Asks a running search to stop and waits for it; the link's waits give
    // way to the request, so this takes about as long as closing the ports.
    void stop();

    static constexpr int stopTimeoutMs = 2500;

private:
    void run() override;

    controller::ControllerIF* const controller;
    midi::MidiIf* const midi;
    std::atomic<juce::uint8> modelId { 0 };
};
} // namespace downloader
