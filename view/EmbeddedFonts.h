#pragma once

#include <juce_core/juce_core.h>

// The typefaces compiled into the program (TrueType files). The build
// generates the definitions; nothing here is written by hand.
namespace view::embedded_fonts
{
extern const juce::uint8 sans[];
extern const juce::int64 sansSize;
extern const juce::uint8 sansBold[];
extern const juce::int64 sansBoldSize;
} // namespace view::embedded_fonts
