#include "midi/SequencerProblem.h"

#include <cerrno>

namespace midi
{
juce::String SequencerProblem::describe (int openResult)
{
    if (openResult >= 0)
        return {};

    // Over SSH, or for a user outside the audio group, the device is there
    // and only its permissions stand in the way.
    if (openResult == -EACCES)
        return "no access to the MIDI system (/dev/snd/seq): add the user to the audio group and log in again, "
               "or log in at the machine";

    return "no MIDI system found: is the snd-seq kernel module loaded?";
}
} // namespace midi
