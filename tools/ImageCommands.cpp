#include "tools/ImageCommands.h"

#include "tools/StandinFirmware.h"
#include "tools/ToolExit.h"

namespace image_commands
{
namespace
{
using namespace image_format;

// The check of the image, or nothing with its error already reported.
std::optional<CheckResult> checked (const std::string& name, const Bytes& image, std::FILE* err)
{
    auto result = checkImage (image.data(), image.size());
    if (result.error)
    {
        failure (err, name + ": " + result.error->describe());
        return {};
    }
    return result;
}

// The build reads this line to learn whether the program will carry the
// stand-in, whatever the image's file is called.
void reportStandin (const Bytes& firmware, std::FILE* out)
{
    // A non-empty result carries the SVN number and the version text that are printed below.
    if (const auto standin = recogniseStandin (firmware))
        std::fprintf (out, "  stand-in firmware: yes (SVN number %d, version text \"%s\"): for testing, not for a real pedal\n",
                      static_cast<int> (standin->svnNumber), standin->version.c_str());
    else
        std::fprintf (out, "  stand-in firmware: no\n");
}
} // namespace

int failure (std::FILE* err, const std::string& problem)
{
    std::fprintf (err, "zorvy-image: %s\n", problem.c_str());
    return tool_exit::failed;
}

int check (const std::string& name, const Bytes& image, std::FILE* out, std::FILE* err)
{
    const auto result = checked (name, image, err);
    if (! result)
        return tool_exit::failed;

    const auto& s = result->summary;
    // A successful check needs an opening frame, at least one data frame and a closing frame, so
    // frames is at least 3 and blocks at least 1. For example, 369 blocks give 371 frames and a
    // lastFrame of 370.
    const auto lastFrame = s.frames - 1;
    std::fprintf (out, "%s: %zu bytes, %zu frames, model identifier %02X\n", name.c_str(), s.bytes, s.frames, s.modelId);
    std::fprintf (out, "  frame 0: opening frame, %zu bytes\n", protocol::shortFrameSize);
    // Data frames are numbered from 1 because frame 0 is the opening frame, while blocks are
    // numbered from 0.
    std::fprintf (out, "  frames 1 to %zu: data frames, %zu bytes each, blocks 0 to %zu of %zu\n", s.blocks, protocol::dataFrameSize, s.blocks - 1, s.blocks);
    std::fprintf (out, "  frame %zu: closing frame, %zu bytes\n", lastFrame, protocol::shortFrameSize);
    std::fprintf (out, "  firmware payload: %zu bytes\n", s.firmware.size());
    reportStandin (s.firmware, out);
    std::fprintf (out, "%s: OK\n", name.c_str());
    return tool_exit::ok;
}

int unpack (const std::string& name, const Bytes& image, Bytes& firmware, std::FILE* err)
{
    auto result = checked (name, image, err);
    if (! result)
        return tool_exit::failed;

    // Moving the payload out of the local result avoids a copy. On failure, firmware is left
    // untouched.
    firmware = std::move (result->summary.firmware);
    return tool_exit::ok;
}
} // namespace image_commands
