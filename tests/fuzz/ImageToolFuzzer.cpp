// zorvy-image check and unpack on an arbitrary file's bytes. An image that
// the check accepts must be exactly the one that packing its firmware gives.

#include "tools/ImageCommands.h"
#include "tools/ToolExit.h"

#include <cstdlib>

namespace
{
void require (bool condition)
{
    if (! condition)
        std::abort();
}

std::FILE* nowhere()
{
    static auto* file = std::fopen ("/dev/null", "w");
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    const image_format::Bytes image (data, data + size);

    const auto checked = image_commands::check ("fuzzed.syx", image, nowhere(), nowhere());
    image_format::Bytes firmware;
    const auto unpacked = image_commands::unpack ("fuzzed.syx", image, firmware, nowhere());
    require (checked == unpacked);

    if (unpacked == tool_exit::ok)
    {
        const auto packed = image_format::packImage (firmware, image[protocol::frameByte (protocol::modelIdOffset)]);
        require (! packed.error && packed.image == image);
    }
    return 0;
}
