#pragma once

#include <juce_core/juce_core.h>

// The stored firmware image and its descriptive values. The build generates
// the definitions from the configured image file; nothing here is written by
// hand.
namespace model::stored_image
{
extern const juce::uint8 bytes[];
extern const juce::int64 size;
extern const char* const productName; // UTF-8
extern const char* const version;     // UTF-8
extern const juce::int32 svnNumber;
extern const bool isStandIn; // the build's own stand-in release
} // namespace model::stored_image
