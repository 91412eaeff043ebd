#pragma once

#include <juce_core/juce_core.h>

namespace midi
{
// What keeps the program from the ALSA sequencer, in words for the user. A
// sequencer that is there but refused needs another fix than a missing one,
// so the answer follows what opening it gave.
class SequencerProblem
{
public:
    // `openResult`: what opening the sequencer returned, 0 or a negative
    // errno. Empty when it opened.
    static juce::String describe (int openResult);
};
} // namespace midi
