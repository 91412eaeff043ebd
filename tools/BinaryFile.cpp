/*
 * Reads a whole file into bytes, or writes bytes over a file, in binary mode. Failure shows as an
 * empty result or false, with an error text that names the path.
 */
#include "tools/BinaryFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace image_format
{
std::optional<Bytes> readBinaryFile (const std::string& path, std::string& error)
{
    std::ifstream in (path, std::ios::binary);
    if (! in)
    {
        // The tools run on one thread, so strerror's shared buffer is theirs alone.
        error = "cannot open " + path + ": " + std::strerror (errno); // NOLINT(concurrency-mt-unsafe)
        return {};
    }

    // The extra parentheses around the first iterator keep this a variable definition rather than
    // a function declaration.
    Bytes bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    if (in.bad())
    {
        error = "cannot read " + path;
        return {};
    }
    return bytes;
}

bool writeBinaryFile (const std::string& path, const Bytes& bytes, std::string& error)
{
    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    out.write (reinterpret_cast<const char*> (bytes.data()), static_cast<std::streamsize> (bytes.size()));
    out.close();

    // close() flushes, so a failed open, a failed write and a failed flush all show in fail()
    // here.
    if (out.fail())
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
} // namespace image_format
