#pragma once

#include <cstddef>
#include <cstring>
#include <string>

// Texts cross between the page and the module as UTF-8 in buffers of the
// module's memory, their sizes given by the caller.
namespace text_crossing
{
inline std::string stringOf (const char* text, std::size_t size)
{
    return text == nullptr ? std::string() : std::string (text, size);
}

// Copies `text` into `out` when it fits; its size either way.
inline std::size_t writeText (const std::string& text, char* out, std::size_t capacity)
{
    if (out != nullptr && text.size() <= capacity)
        std::memcpy (out, text.data(), text.size());
    return text.size();
}
} // namespace text_crossing
