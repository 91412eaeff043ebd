#pragma once

namespace pedal
{
// The pedal's times, in milliseconds. The defaults fit the updater's own
// waits; tests shrink them where they only need the order of events.
struct PedalTimings
{
    // From the closing frame until the ports are back. The updater waits
    // 2.5 s and then pings each port pair for 300 ms: the first attempt finds it.
    double restartMs = 1500.0;
    // slow-restart: back only after about three reconnect attempts.
    double slowRestartMs = 9000.0;
    // late-ping: past the link's single look 300 ms after the ping.
    double latePingAnswerMs = 450.0;
    // flash-busy: a data frame that follows the previous one sooner is lost;
    // the updater leaves 50 ms (40 ms when unattended).
    double flashBusyMs = 25.0;
    // appears-later: plugged in this long after the start, in boot mode.
    double lateAppearanceMs = 3000.0;
    // noisy: one noise message this often.
    double noiseIntervalMs = 10.0;
};
} // namespace pedal
