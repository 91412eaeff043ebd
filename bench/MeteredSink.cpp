/*
 * Times each message the pedal takes with the calling thread's CPU clock and adds that time to one
 * atomic total.
 */
#include "MeteredSink.h"

#include <ctime>

MeteredSink::MeteredSink (pedal::MidiSink& pedalToMeter) : pedal (pedalToMeter) {}

void MeteredSink::receive (const juce::MidiMessage& message)
{
    const auto before = threadCpuSeconds();
    pedal.receive (message);
    const auto spent = threadCpuSeconds() - before;

    auto total = cpuSeconds.load();
    // On failure compare_exchange_weak reloads total, so the loop retries until no other thread
    // added in between.
    while (! cpuSeconds.compare_exchange_weak (total, total + spent))
    {
    }
}

double MeteredSink::getCpuSeconds() const
{
    return cpuSeconds.load();
}

double MeteredSink::threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double> (now.tv_sec) + static_cast<double> (now.tv_nsec) / 1.0e9;
}
