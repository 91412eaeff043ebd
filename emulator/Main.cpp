// The virtual Zorvy pedal on the system's real MIDI ports, for testing the
// updater over a real MIDI stack (the test machine runs it beside the
// updater). It runs until SIGTERM or SIGINT, or for the given seconds.
#include "emulator/EmulatedPedal.h"
#include "emulator/EmulatorOptions.h"

#include <csignal>
#include <ctime>
#include <iostream>
#include <pthread.h>

namespace
{
// Blocked in every thread, so that only the wait below takes them and the
// pedal is taken down in order (its ports deleted) however the emulator is
// stopped. Threads inherit the mask, so this comes before any is started.
sigset_t blockStopSignals()
{
    sigset_t signals;
    sigemptyset (&signals);
    sigaddset (&signals, SIGINT);
    sigaddset (&signals, SIGTERM);
    pthread_sigmask (SIG_BLOCK, &signals, nullptr);
    return signals;
}

void waitForStop (const sigset_t& signals, double seconds)
{
    if (seconds <= 0.0)
    {
        int signal = 0;
        sigwait (&signals, &signal);
        return;
    }

    const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
    for (;;)
    {
        const auto left = end - juce::Time::getMillisecondCounterHiRes();
        if (left <= 0.0)
            return;

        const auto wholeSeconds = static_cast<time_t> (left / 1000.0);
        const timespec timeout { wholeSeconds, static_cast<long> ((left - static_cast<double> (wholeSeconds) * 1000.0) * 1.0e6) };
        if (sigtimedwait (&signals, nullptr, &timeout) > 0)
            return;
    }
}
} // namespace

int main (int argc, char* argv[])
{
    const auto stopSignals = blockStopSignals();

    emulator::EmulatorOptions options;
    const auto parsed = emulator::EmulatorOptions::parse (juce::StringArray (argv + 1, argc - 1), options);
    if (parsed.failed())
    {
        std::cerr << "zorvy-pedal-emulator: " << parsed.getErrorMessage() << "\n"
                  << emulator::EmulatorOptions::usage() << std::endl;
        return 2;
    }

    // The record is appended to; a record from an earlier run must not stay.
    if (options.recordFile != juce::File() && ! options.recordFile.replaceWithText ({}))
    {
        std::cerr << "zorvy-pedal-emulator: cannot write " << options.recordFile.getFullPathName() << std::endl;
        return 1;
    }

    emulator::EmulatedPedal pedal (options);
    if (! pedal.start())
    {
        std::cerr << "zorvy-pedal-emulator: cannot make MIDI ports (is there an ALSA sequencer, /dev/snd/seq?)" << std::endl;
        return 1;
    }

    const auto portName = pedal.getPortName();
    std::cout << "zorvy-pedal-emulator: scenario " << pedal::getScenarioName (options.scenario) << ", "
              << (portName.isEmpty() ? juce::String ("no pedal ports") : "ports \"" + portName + "\"") << std::endl;

    waitForStop (stopSignals, options.seconds);
    return 0;
}
