#pragma once

#include "view/StatusView.h"

#include <optional>
#include <ostream>

namespace view
{
// The view of a run without a display: what the window would show, as plain
// lines on a stream (standard error). The progress comes as one line per
// tenth, not one per frame, the time left once per part of the update, and
// a line that would repeat the last one is left out, so that a log of a
// workshop's runs stays readable.
class ConsoleView : public StatusView
{
public:
    ConsoleView (controller::ControllerIF* controller, std::ostream& out);

private:
    void showProductInfo (const juce::String& text) override;
    void showStatus (const juce::String& text) override;
    void showProgress (double progress) override;
    void showDevice (const juce::String& deviceName) override;
    void showDeviceNotFound() override;
    void showDeviceList (const juce::StringArray& deviceNames) override;
    void showUpdateUnderWay (message::UpdateUnderWay::Part part, int secondsLeft) override;
    void printLine (const juce::String& line);

    std::ostream& out;
    juce::String lastLine;
    int tenthsShown = 0;
    std::optional<message::UpdateUnderWay::Part> partShown;
};
} // namespace view
