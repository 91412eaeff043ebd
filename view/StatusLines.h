#pragma once

#include <juce_core/juce_core.h>

namespace view
{
// The texts of the device line and the status line, the same in the window
// and in the lines of a run without one.
class StatusLines
{
public:
    static juce::String device (const juce::String& deviceName);
    static juce::String deviceNotFound();
    static juce::String deviceSearching();
    static juce::String status (const juce::String& text);

    // What the status line says of a pedal found under `deviceName`;
    // nothing for a pedal in boot mode.
    static juce::String statusOfDevice (const juce::String& deviceName);
};
} // namespace view
