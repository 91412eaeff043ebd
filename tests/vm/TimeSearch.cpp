// Times the updater's search for the pedal over the system's MIDI ports, as
// the program runs it: the start-up search, then one reconnect attempt (the
// wait before it, closing the pair, searching again). Prints
// "pairs <n>", "search <ms> <found name or -> " and "reconnect_attempt <ms> <found name or ->".
#include "midi/JucePortSystem.h"
#include "midi/Midi.h"
#include "timing/RealClock.h"

#include <iostream>

namespace
{
constexpr int zorvyModelId = 0x1b;
constexpr int reconnectDelayMs = 2500;

int countPairs()
{
    const auto inputs = juce::MidiInput::getAvailableDevices();
    const auto outputs = juce::MidiOutput::getAvailableDevices();
    int pairs = 0;
    for (const auto& input : inputs)
        for (const auto& output : outputs)
            pairs += input.name == output.name ? 1 : 0;
    return pairs;
}

juce::String foundName (midi::Midi& link, bool found)
{
    juce::String name;
    link.getDeviceName (name);
    return found ? name : juce::String ("-");
}
} // namespace

int main()
{
    std::cout << "pairs " << countPairs() << std::endl;
    midi::Midi link (std::make_unique<midi::JucePortSystem>(), timing::RealClock::instance());

    auto start = juce::Time::getMillisecondCounterHiRes();
    auto found = link.findDevice (zorvyModelId, {}) == core::SearchOutcome::taken;
    std::cout << "search " << juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - start) << ' ' << foundName (link, found) << std::endl;

    start = juce::Time::getMillisecondCounterHiRes();
    juce::Thread::sleep (reconnectDelayMs);
    link.close();
    found = link.findDevice (zorvyModelId, {}) == core::SearchOutcome::taken;
    std::cout << "reconnect_attempt " << juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - start) << ' ' << foundName (link, found) << std::endl;
    return 0;
}
