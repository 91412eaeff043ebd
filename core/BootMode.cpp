/*
 * Looks for "boot" anywhere in a port name, lowering each ASCII letter before it is compared, so
 * "BOOT" and "Reboot" both match.
 */
#include "core/BootMode.h"

#include <algorithm>

namespace core
{
namespace
{
constexpr std::string_view bootWord = "boot";

constexpr char asciiLower (char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char> (c - 'A' + 'a') : c;
}
} // namespace

bool isBootModeName (std::string_view name)
{
    const auto found = std::search (name.begin(), name.end(), bootWord.begin(), bootWord.end(),
                                    [] (char inName, char inWord) { return asciiLower (inName) == inWord; });
    return found != name.end();
}
} // namespace core
