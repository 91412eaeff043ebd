#pragma once

#include "tools/ImageFormat.h"

#include <cstdio>

// zorvy-image's check and unpack on an image already in memory, so that they
// can be driven without files. `name` is the file name that reports give.
namespace image_commands
{
// Prints "zorvy-image: <problem>" to `err`; returns the failure status.
int failure (std::FILE* err, const std::string& problem);

// Prints the image's layout to `out`, or its first error to `err`; returns the exit status.
int check (const std::string& name, const image_format::Bytes& image, std::FILE* out, std::FILE* err);

// On success `firmware` holds the payloads of the image's blocks; an error goes to `err`.
int unpack (const std::string& name, const image_format::Bytes& image, image_format::Bytes& firmware, std::FILE* err);
} // namespace image_commands
