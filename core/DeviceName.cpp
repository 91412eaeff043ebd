/*
 * Strips a trailing "client:port" address and the client name up to the first colon; any name that
 * lacks either part is returned whole.
 */
#include "core/DeviceName.h"

#include <algorithm>

namespace core
{
namespace
{
bool isDigits (std::string_view text)
{
    return ! text.empty() && std::all_of (text.begin(), text.end(), [] (char c) { return c >= '0' && c <= '9'; });
}

// "129:0": an ALSA client and port.
bool isAddress (std::string_view text)
{
    const auto colon = text.find (':');
    return colon != std::string_view::npos && isDigits (text.substr (0, colon)) && isDigits (text.substr (colon + 1));
}
} // namespace

std::string deviceNameOf (std::string_view portName)
{
    const auto lastSpace = portName.rfind (' ');
    if (lastSpace == std::string_view::npos || ! isAddress (portName.substr (lastSpace + 1)))
        return std::string (portName);

    const auto clientAndPort = portName.substr (0, lastSpace);
    const auto colon = clientAndPort.find (':');
    // A colon first or last leaves no client or no port part, so the name is kept. Example:
    // "pedal-out:Zorvy boot 129:0" gives "Zorvy boot".
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == clientAndPort.size())
        return std::string (portName);

    return std::string (clientAndPort.substr (colon + 1));
}
} // namespace core
