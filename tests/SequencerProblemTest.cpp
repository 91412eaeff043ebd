#include "midi/SequencerProblem.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace
{
constexpr const char* missing = "no MIDI system found: is the snd-seq kernel module loaded?";
constexpr const char* refused = "no access to the MIDI system (/dev/snd/seq): add the user to the audio group and log in again, "
                                "or log in at the machine";
} // namespace

// A refused device is told apart from a missing one, whose text stays as it was.
TEST (SequencerProblem, SaysWhatOpeningTheSequencerRanInto)
{
    const struct
    {
        int openResult;
        const char* text;
        const char* what;
    } cases[] = {
        { 0, "", "opened" },
        { -ENOENT, missing, "no /dev/snd/seq: the module is not loaded" },
        { -ENODEV, missing, "a device node without its driver" },
        { -EACCES, refused, "over SSH, or a user outside the audio group" },
        // A container's device rules: the audio group would not help there.
        { -EPERM, missing, "refused by a device cgroup" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (midi::SequencerProblem::describe (c.openResult), juce::String (c.text)) << c.what;
}
