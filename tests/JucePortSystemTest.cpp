#include "midi/JucePortSystem.h"
#include "midi/Midi.h"
#include "timing/RealClock.h"

#include <gtest/gtest.h>

// This machine has no ALSA sequencer: JUCE lists no ports and opens none.
// The same code runs against real ports on the test machine.
namespace
{
bool hasSequencer()
{
    return juce::File ("/dev/snd/seq").exists();
}

struct IgnoringCallback : juce::MidiInputCallback
{
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override {}
};
} // namespace

TEST (JucePortSystem, WithoutASequencerListsAndOpensNothing)
{
    if (hasSequencer())
        GTEST_SKIP() << "this machine has an ALSA sequencer";

    midi::JucePortSystem ports;
    IgnoringCallback callback;

    EXPECT_TRUE (ports.getInputNames().isEmpty());
    EXPECT_TRUE (ports.getOutputNames().isEmpty());
    EXPECT_EQ (ports.openInput (0, callback), nullptr);
    EXPECT_EQ (ports.openOutput (0), nullptr);
    EXPECT_EQ (ports.openInput (-1, callback), nullptr);
}

TEST (JucePortSystem, LinkFindsNoPedal)
{
    if (hasSequencer())
        GTEST_SKIP() << "this machine has an ALSA sequencer";

    midi::Midi link (std::make_unique<midi::JucePortSystem>(), timing::RealClock::instance());

    EXPECT_FALSE ((link.findDevice (0x1b, {}) == core::SearchOutcome::taken));
    juce::String name ("unchanged");
    link.getDeviceName (name);
    EXPECT_EQ (name, juce::String());
}
