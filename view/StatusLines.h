#pragma once

#include "message/UpdateUnderWay.h"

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
    // The device line's caption when it offers a choice of pedals.
    static juce::String deviceChoiceCaption();
    // A pedal in that choice: its name and its mode.
    static juce::String deviceChoice (const juce::String& deviceName);
    // Several pedals in one line, each with its mode.
    static juce::String pedalsFound (const juce::StringArray& deviceNames);
    // "boot mode" or "normal mode", by the pedal's name.
    static juce::String deviceMode (const juce::String& deviceName);
    static juce::String status (const juce::String& text);

    // The whole tenths of `progress` (0 to 1): lines without a bar show it
    // a tenth at a time.
    static int tenthsOf (double progress);

    // What the status line says while an update is under way.
    static juce::String underWay (message::UpdateUnderWay::Part part, int secondsLeft);

    // What the status line says of a pedal found under `deviceName`;
    // nothing for a pedal in boot mode.
    static juce::String statusOfDevice (const juce::String& deviceName);
};
} // namespace view
