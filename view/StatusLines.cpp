#include "view/StatusLines.h"

#include "message/DeviceFound.h"

namespace view
{
juce::String StatusLines::device (const juce::String& deviceName)
{
    return "Device: " + deviceName;
}

juce::String StatusLines::deviceNotFound()
{
    return device ("Not found");
}

juce::String StatusLines::deviceSearching()
{
    return device (juce::CharPointer_UTF8 ("Searching\xe2\x80\xa6"));
}

juce::String StatusLines::deviceChoiceCaption()
{
    return device ({}).trimEnd();
}

juce::String StatusLines::deviceChoice (const juce::String& deviceName)
{
    return deviceName + " (" + deviceMode (deviceName) + ")";
}

juce::String StatusLines::pedalsFound (const juce::StringArray& deviceNames)
{
    juce::StringArray pedals;
    for (const auto& name : deviceNames)
        pedals.add (deviceChoice (name));
    return "Pedals found: " + pedals.joinIntoString (", ");
}

juce::String StatusLines::deviceMode (const juce::String& deviceName)
{
    return message::DeviceFound::isBootModeName (deviceName) ? "boot mode" : "normal mode";
}

juce::String StatusLines::status (const juce::String& text)
{
    return "Status: " + text;
}

juce::String StatusLines::underWay (message::UpdateUnderWay::Part part, int secondsLeft)
{
    const auto timeLeft = juce::String (secondsLeft) + " s left";
    if (part == message::UpdateUnderWay::Part::restarting)
        return "The pedal is restarting: keep it connected. " + timeLeft;

    return "Updating: keep the pedal connected. " + timeLeft;
}

juce::String StatusLines::statusOfDevice (const juce::String& deviceName)
{
    return message::DeviceFound::isBootModeName (deviceName) ? juce::String() : "Device is not in boot mode";
}
} // namespace view
