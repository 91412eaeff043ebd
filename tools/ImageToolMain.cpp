// zorvy-image: packs a firmware binary into the pedal's SysEx firmware image,
// checks the frame layout of an image, and takes the firmware back out.

#include "tools/BinaryFile.h"
#include "tools/ImageCommands.h"
#include "tools/ImageFormat.h"
#include "tools/ToolExit.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using namespace image_format;

// Printed for --help, and passed to tool_exit::usageError with each command-line problem.
constexpr const char* usageText =
    "Usage: zorvy-image pack [--model-id HEX] FIRMWARE IMAGE\n"
    "       zorvy-image check IMAGE\n"
    "       zorvy-image unpack IMAGE FIRMWARE\n"
    "       zorvy-image --help\n"
    "\n"
    "Packs a firmware binary into the pedal's SysEx firmware image, checks the\n"
    "frame layout of an image, or takes the firmware back out of one.\n"
    "\n"
    "  pack    Writes IMAGE: an opening frame, one data frame per 512-byte block\n"
    "          of FIRMWARE (block index, block count and payload, packed seven\n"
    "          bits to a byte) and a closing frame. FIRMWARE must be a non-zero\n"
    "          multiple of 512 bytes.\n"
    "          --model-id HEX   the pedal model's identifier, 00 to 7F (default 1B)\n"
    "  check   Checks the frames of IMAGE: sizes, order, headers, block indices\n"
    "          and count, packing. Prints what it finds, or the frame and byte\n"
    "          of the first error. The firmware payload itself is not judged,\n"
    "          only compared with the stand-in: \"stand-in firmware: yes\" when it\n"
    "          is byte for byte what zorvy-firmware-standin makes for the SVN\n"
    "          number and version text in its header, \"no\" otherwise.\n"
    "  unpack  Checks IMAGE and writes the payload of its blocks to FIRMWARE.\n"
    "\n"
    "Exit status: 0 on success; 1 when a file cannot be read or written, or the\n"
    "firmware or image is not valid; 2 on a wrong command line.\n";

int usageError (const std::string& problem)
{
    return tool_exit::usageError ("zorvy-image", problem, usageText);
}

// Errors from reading, packing and writing all go to stderr with the same prefix that
// image_commands uses.
int failure (const std::string& problem)
{
    return image_commands::failure (stderr, problem);
}

std::optional<std::uint8_t> parseModelId (const std::string& text)
{
    // Allows up to four characters, so both "7F" and "0x7F" can pass, since strtoul in base 16
    // accepts the 0x prefix. Longer text is refused before parsing.
    if (text.empty() || text.size() > 4)
        return {};

    char* end = nullptr;
    const auto value = std::strtoul (text.c_str(), &end, 16);
    // Trailing characters and values of 80 or more fail. For example, "80" is refused, "1b" gives
    // 0x1B, and "-1" wraps to a huge value and fails.
    if (*end != '\0' || value >= 0x80)
        return {};
    return static_cast<std::uint8_t> (value);
}

int pack (const std::vector<std::string>& args)
{
    // Starts from the default model identifier; a repeated --model-id keeps its last value.
    std::uint8_t modelId = defaultModelId;
    std::vector<std::string> files;

    for (std::size_t i = 0; i < args.size(); ++i)
    {
        // Options and the two file names may be mixed in any order.
        if (args[i] == "--model-id")
        {
            // An option given as the last argument has no value. The test runs before ++i, so args
            // is never read past its end.
            if (i + 1 == args.size())
                return usageError ("--model-id needs a value");
            const auto parsed = parseModelId (args[++i]);
            if (! parsed)
                return usageError ("--model-id takes a hexadecimal value from 00 to 7F, not '" + args[i] + "'");
            modelId = *parsed;
        }
        else if (args[i].rfind ("--", 0) == 0)
            return usageError ("unknown option '" + args[i] + "' for pack");
        else
            files.push_back (args[i]);
    }

    // File names are taken in order: the first is the firmware to read, the second the image to
    // write.
    if (files.size() != 2)
        return usageError ("pack takes a firmware file and an image file");

    std::string error;
    const auto firmware = readBinaryFile (files[0], error);
    if (! firmware)
        return failure (error);

    // A packing error is prefixed with the firmware file's name.
    const auto packed = packImage (*firmware, modelId);
    if (packed.error)
        return failure (files[0] + ": " + *packed.error);

    // The image file is written only after packing has succeeded.
    if (! writeBinaryFile (files[1], packed.image, error))
        return failure (error);

    // The frame count is the blocks plus the opening and closing frames; for example, 369 blocks
    // print 371 frames.
    std::printf ("%s: %zu bytes, %zu frames, %zu blocks, model identifier %02X\n", files[1].c_str(), packed.image.size(),
                 firmware->size() / protocol::payloadSize + 2, firmware->size() / protocol::payloadSize, modelId);
    return tool_exit::ok;
}

int check (const std::vector<std::string>& args)
{
    // The argument count is checked before any file is read.
    if (args.size() != 1)
        return usageError ("check takes one image file");

    std::string error;
    const auto image = readBinaryFile (args[0], error);
    if (! image)
        return failure (error);

    // The exit status is image_commands::check's: ok, or failed after the first layout error has
    // been printed.
    return image_commands::check (args[0], *image, stdout, stderr);
}

int unpack (const std::vector<std::string>& args)
{
    if (args.size() != 2)
        return usageError ("unpack takes an image file and a firmware file");

    std::string error;
    const auto image = readBinaryFile (args[0], error);
    if (! image)
        return failure (error);

    Bytes firmware;
    // On failure the error has already been printed, and the firmware file is not written.
    const auto status = image_commands::unpack (args[0], *image, firmware, stderr);
    if (status != tool_exit::ok)
        return status;

    if (! writeBinaryFile (args[1], firmware, error))
        return failure (error);

    // The block count is worked out again from the payload size.
    std::printf ("%s: %zu bytes from %zu blocks\n", args[1].c_str(), firmware.size(), firmware.size() / protocol::payloadSize);
    return tool_exit::ok;
}
} // namespace

int main (int argc, char** argv)
{
    const std::vector<std::string> args (argv + 1, argv + argc);

    // --help anywhere, even after a command or in a file name's place, prints the usage and exits
    // with ok before anything else is checked.
    for (const auto& arg : args)
    {
        if (arg == "--help" || arg == "-h")
        {
            std::fputs (usageText, stdout);
            return tool_exit::ok;
        }
    }

    if (args.empty())
        return usageError ("no command given");

    // The command's own arguments, without the command word.
    const std::vector<std::string> rest (args.begin() + 1, args.end());
    if (args[0] == "pack")
        return pack (rest);
    if (args[0] == "check")
        return check (rest);
    if (args[0] == "unpack")
        return unpack (rest);
    // An unknown first word is a usage error, including an option such as --model-id given before
    // the command.
    return usageError ("unknown command '" + args[0] + "'");
}
