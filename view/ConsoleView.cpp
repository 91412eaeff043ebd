/*
 * Writes the status view's updates as text lines on a stream. Every line passes through printLine,
 * which drops a line equal to the one just written. Progress is printed per rising tenth and the
 * under-way notice once per part, both tracked in member state.
 */
#include "view/ConsoleView.h"

#include "view/StatusLines.h"


namespace view
{
namespace
{
constexpr int percentPerTenth = 10;
} // namespace

ConsoleView::ConsoleView (controller::ControllerIF* controllerToUse, std::ostream& stream)
        : StatusView (controllerToUse),
          out (stream)
{
}

void ConsoleView::showProductInfo (const juce::String& text)
{
    // Joins multi-line product info into one line.
    printLine (text.replace ("\n", " "));
}

void ConsoleView::showStatus (const juce::String& text)
{
    // An empty status prints nothing.
    if (text.isNotEmpty())
        printLine (StatusLines::status (text));
}

void ConsoleView::showDeviceNotFound()
{
    printLine (StatusLines::deviceNotFound());
}

// Only where there is a choice: a run that takes the first of several
// pedals says which others there were.
void ConsoleView::showDeviceList (const juce::StringArray& deviceNames)
{
    if (deviceNames.size() > 1)
        printLine (StatusLines::pedalsFound (deviceNames));
}

void ConsoleView::showDevice (const juce::String& deviceName)
{
    printLine (StatusLines::device (deviceName));
}

void ConsoleView::showUpdateUnderWay (message::UpdateUnderWay::Part part, int secondsLeft)
{
    // A repeat for the same part, even with fewer seconds left, prints nothing; the first call
    // always prints, since partShown starts empty.
    if (partShown == part)
        return;

    partShown = part;
    printLine (StatusLines::status (StatusLines::underWay (part, secondsLeft)));
}

void ConsoleView::showProgress (double progress)
{
    const auto tenths = StatusLines::tenthsOf (progress);
    // Only a rising tenth prints: 0.37 gives 3 and prints "Progress: 30 %", then 0.39 or 0.2
    // prints nothing. Zero progress never prints, since tenthsShown starts at 0.
    if (tenths <= tenthsShown)
        return;

    tenthsShown = tenths;
    printLine ("Progress: " + juce::String (tenths * percentPerTenth) + " %");
}

void ConsoleView::printLine (const juce::String& line)
{
    if (line == lastLine)
        return;

    lastLine = line;
    // std::endl flushes each line as it is written.
    out << line << std::endl;
}
} // namespace view
