#pragma once

#include <juce_core/juce_core.h>

// CPU time of this process's threads, read from /proc. A thread that has
// ended no longer shows there; its time stays in the process's total.
class ThreadCpu
{
public:
    // The CPU seconds of the live threads whose name starts with `prefix`
    // (Linux keeps the first 15 characters of a name).
    static double secondsOfThreadsNamed (const juce::String& prefix);

    // The CPU seconds of the whole process, ended threads included.
    static double processSeconds();
};
