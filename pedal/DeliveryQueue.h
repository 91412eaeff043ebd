#pragma once

#include "timing/ClockedThread.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <deque>
#include <functional>

namespace pedal
{
// Carries messages from devices to the host on a thread of its own, in the
// order they were queued, as the system's MIDI input thread does.
class DeliveryQueue final : private timing::ClockedThread
{
public:
    using Deliver = std::function<void (int inputId, const juce::MidiMessage& message)>;

    static constexpr size_t maxQueuedMessages = 4096;

    // `deliver` runs on the queue's thread, which waits for work on `clock`:
    // simulated time stands still while a message is on its way.
    DeliveryQueue (Deliver deliver, timing::Clock& clock);
    ~DeliveryQueue() override;

    // Called on any thread. A message beyond the bound is dropped.
    void add (int inputId, const juce::MidiMessage& message);

    // Whether every message added has been delivered.
    bool isIdle() const;

private:
    struct Entry
    {
        int inputId;
        juce::MidiMessage message;
    };

    void work() override;
    bool deliverNext();

    const Deliver deliver;
    juce::CriticalSection lock;
    std::deque<Entry> queue;
    std::atomic<int> undelivered { 0 };
};
} // namespace pedal
