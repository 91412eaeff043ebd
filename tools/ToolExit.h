#pragma once

#include <cstdio>
#include <string>

// Exit statuses and error reports that the command-line tools share.
namespace tool_exit
{
constexpr int ok = 0;
constexpr int failed = 1;
constexpr int usage = 2;

// Reports a wrong command line with the usage text; returns the usage status.
inline int usageError (const char* program, const std::string& problem, const char* usageText)
{
    std::fprintf (stderr, "%s: %s\n\n%s", program, problem.c_str(), usageText);
    return usage;
}
} // namespace tool_exit
