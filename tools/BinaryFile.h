#pragma once

#include "tools/ImageFormat.h"

namespace image_format
{
// Whole-file reads and writes for the tools; the error text names the file.
std::optional<Bytes> readBinaryFile (const std::string& path, std::string& error);
bool writeBinaryFile (const std::string& path, const Bytes& bytes, std::string& error);
} // namespace image_format
