// zorvy-firmware-standin: writes the project's stand-in firmware binary, from
// which the build packs the image that the program carries.

#include "tools/BinaryFile.h"
#include "tools/StandinFirmware.h"
#include "tools/ToolExit.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using namespace image_format;

// Printed whole for --help, and also passed to tool_exit::usageError with each command-line
// problem.
constexpr const char* usageText =
    "Usage: zorvy-firmware-standin [--svn NUMBER] [--version-text TEXT] [--blocks COUNT] OUTPUT\n"
    "       zorvy-firmware-standin --help\n"
    "\n"
    "Writes the stand-in firmware binary to OUTPUT: COUNT blocks of 512 bytes\n"
    "(default 369) holding the magic ZRVY, the SVN number (default 1162) as a\n"
    "32-bit little-endian integer, the version text (default 1.2.00, at most 16\n"
    "bytes, padded with zero bytes), pseudo-random filler, and in the last four\n"
    "bytes the CRC-32 of all bytes before them, little-endian. The same\n"
    "arguments always give the same bytes.\n"
    "\n"
    "Exit status: 0 on success, 1 when OUTPUT cannot be written, 2 on a wrong\n"
    "command line.\n";

int usageError (const std::string& problem)
{
    return tool_exit::usageError ("zorvy-firmware-standin", problem, usageText);
}

// Yields a value only for a whole decimal string within [lowest, highest]. For example, "12x"
// stops strtoll at 'x' and fails, and "70000" fails against a highest of 65535.
std::optional<long long> parseInteger (const std::string& text, long long lowest, long long highest)
{
    if (text.empty())
        return {};

    // strtoll reports overflow only through errno, returning the clamped value, so errno must be
    // cleared before the call.
    errno = 0;
    char* end = nullptr;
    const auto value = std::strtoll (text.c_str(), &end, 10);
    // The empty check above is needed: on "" strtoll leaves end at the terminator and returns 0,
    // which would otherwise pass as a parsed zero.
    if (*end != '\0' || errno != 0 || value < lowest || value > highest)
        return {};
    return value;
}
} // namespace

int main (int argc, char** argv)
{
    // Skips the program name. Options and the output path may come in any order.
    const std::vector<std::string> args (argv + 1, argv + argc);

    std::int32_t svnNumber = standinSvnNumber;
    std::string version = standinVersion;
    std::size_t blocks = standinBlockCount;
    std::vector<std::string> files;

    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // Arguments are handled in order, so a usage error met before --help wins. A --help that
        // is consumed as an option's value is not seen here.
        if (arg == "--help" || arg == "-h")
        {
            std::fputs (usageText, stdout);
            return tool_exit::ok;
        }

        if (arg == "--svn" || arg == "--version-text" || arg == "--blocks")
        {
            // An option given as the last argument has no value. The test runs before ++i, so args
            // is never read past its end.
            if (i + 1 == args.size())
                return usageError (arg + " needs a value");
            const auto& value = args[++i];

            if (arg == "--svn")
            {
                // A value outside the int32 range is rejected here rather than wrapped by the cast
                // below.
                const auto parsed = parseInteger (value, INT32_MIN, INT32_MAX);
                if (! parsed)
                    return usageError ("--svn takes a 32-bit signed decimal number, not '" + value + "'");
                svnNumber = static_cast<std::int32_t> (*parsed);
            }
            else if (arg == "--version-text")
            {
                // The size counts bytes, not characters, so multibyte UTF-8 text reaches the limit
                // sooner.
                if (value.size() > protocol::standinVersionSize)
                    return usageError ("--version-text takes at most 16 bytes of text, not '" + value + "'");
                version = value;
            }
            else
            {
                // The upper bound is protocol::maxBlockCount, the same limit that packImage puts
                // on its block count.
                const auto parsed = parseInteger (value, 1, static_cast<long long> (protocol::maxBlockCount));
                if (! parsed)
                    return usageError ("--blocks takes a number from 1 to 65535, not '" + value + "'");
                blocks = static_cast<std::size_t> (*parsed);
            }
        }
        else if (arg.rfind ("--", 0) == 0)
            return usageError ("unknown option '" + arg + "'");
        else
            files.push_back (arg);
    }

    // Exactly one non-option argument must be given; none, or several, is a usage error.
    if (files.size() != 1)
        return usageError ("one output file is needed");

    // Built only after every argument has passed, so nothing is written when there is a usage
    // error.
    const auto firmware = makeStandinFirmware (svnNumber, version, blocks);

    std::string error;
    if (! writeBinaryFile (files[0], firmware, error))
    {
        std::fprintf (stderr, "zorvy-firmware-standin: %s\n", error.c_str());
        return tool_exit::failed;
    }

    // The cast matches %d, and %zu matches the size_t size.
    std::printf ("%s: %zu bytes, SVN number %d, version %s\n", files[0].c_str(), firmware.size(), static_cast<int> (svnNumber), version.c_str());
    return tool_exit::ok;
}
