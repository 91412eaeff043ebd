/*
 * Turns view-level values into the texts from core::Texts, converting juce::String to std::string
 * on the way. pedalsFound alone composes its text here. tenthsOf maps progress to whole tenths for
 * ConsoleView.
 */
#include "view/StatusLines.h"

#include "core/BootMode.h"
#include "core/Texts.h"

#include <cmath>

namespace view
{
juce::String StatusLines::device (const juce::String& deviceName)
{
    return core::Texts::device (deviceName.toStdString());
}

juce::String StatusLines::deviceNotFound()
{
    return core::Texts::deviceNotFound();
}

juce::String StatusLines::deviceSearching()
{
    return core::Texts::deviceSearching();
}

juce::String StatusLines::deviceChoiceCaption()
{
    return core::Texts::deviceChoiceCaption();
}

juce::String StatusLines::deviceChoice (const juce::String& deviceName)
{
    return core::Texts::pedalChoice (deviceName.toStdString());
}

juce::String StatusLines::pedalsFound (const juce::StringArray& deviceNames)
{
    juce::StringArray pedals;
    for (const auto& name : deviceNames)
        pedals.add (deviceChoice (name));
    // Two names give "Pedals found: " followed by each name's deviceChoice text, separated by ",
    // ".
    return "Pedals found: " + pedals.joinIntoString (", ");
}

juce::String StatusLines::deviceMode (const juce::String& deviceName)
{
    return core::Texts::deviceMode (core::isBootModeName (deviceName.toStdString()));
}

juce::String StatusLines::status (const juce::String& text)
{
    return core::Texts::status (text.toStdString());
}

juce::String StatusLines::underWay (message::UpdateUnderWay::Part part, int secondsLeft)
{
    // Only the restarting part is told apart; every other part passes false.
    return core::Texts::underWay (part == message::UpdateUnderWay::Part::restarting, secondsLeft);
}

juce::String StatusLines::statusOfDevice (const juce::String& deviceName)
{
    // A device whose name core::isBootModeName accepts gives an empty status; any other gives the
    // not-in-boot-mode text.
    return core::isBootModeName (deviceName.toStdString()) ? juce::String() : juce::String (core::Texts::notInBootMode());
}

int StatusLines::tenthsOf (double progress)
{
    constexpr int tenthsOfWhole = 10;
    // The epsilon lets a product a hair below a whole tenth count as it: 0.29999999999 gives
    // 2.9999999999, which floors to 3 with it and to 2 without. Clamping makes negative progress 0
    // and progress above 1 give 10.
    return juce::jlimit (0, tenthsOfWhole, static_cast<int> (std::floor (progress * tenthsOfWhole + 1.0e-9)));
}
} // namespace view
