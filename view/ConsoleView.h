#pragma once

#include "view/ViewInterface.h"

#include <ostream>

namespace view
{
// The view of a run without a display: what the window would show, as plain
// lines on a stream (standard error). The progress comes as one line per
// tenth, not one per frame, and a line that would repeat the last one is
// left out, so that a log of a workshop's runs stays readable.
class ConsoleView : public ViewInterface
{
public:
    ConsoleView (controller::ControllerIF* controller, std::ostream& out);

    void processMessage (const message::BaseMessage& message) override;

private:
    void showDevice (const juce::String& deviceName);
    void showProgress (double progress);
    void printLine (const juce::String& line);

    std::ostream& out;
    juce::String lastLine;
    int tenthsShown = 0;
};
} // namespace view
