#pragma once

#include <juce_graphics/juce_graphics.h>

namespace view
{
// Painted by the main window and the help window alike; the update panel
// paints nothing of its own, so it shows through between its controls.
inline const juce::Colour windowBackground { 0xFFEFF2F3 };
} // namespace view
