#include "ThreadCpu.h"

#include <sys/resource.h>
#include <unistd.h>

namespace
{
double secondsOf (const timeval& time)
{
    return static_cast<double> (time.tv_sec) + static_cast<double> (time.tv_usec) / 1.0e6;
}

// utime and stime, fields 14 and 15 of a stat line, counted after the name,
// which is in parentheses and may hold blanks.
double cpuSecondsOfStat (const juce::String& stat)
{
    const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false), " ", "");
    // After the name: state is field 3, so utime (14) and stime (15) sit at 11 and 12.
    if (fields.size() < 13)
        return 0.0;

    const auto ticks = fields[11].getLargeIntValue() + fields[12].getLargeIntValue();
    return static_cast<double> (ticks) / static_cast<double> (sysconf (_SC_CLK_TCK));
}
} // namespace

double ThreadCpu::secondsOfThreadsNamed (const juce::String& prefix)
{
    double total = 0.0;
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc/self/task"), false, "*", juce::File::findDirectories))
    {
        const auto name = entry.getFile().getChildFile ("comm").loadFileAsString().trim();
        if (name.startsWith (prefix.substring (0, 15)))
            total += cpuSecondsOfStat (entry.getFile().getChildFile ("stat").loadFileAsString());
    }
    return total;
}

double ThreadCpu::processSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return secondsOf (usage.ru_utime) + secondsOf (usage.ru_stime);
}
