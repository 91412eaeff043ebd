#include "view/ConsoleView.h"

#include "message/Messages.h"
#include "view/StatusLines.h"

#include <cmath>

namespace view
{
namespace
{
constexpr int tenthsOfWhole = 10;
constexpr int percentPerTenth = 10;
} // namespace

ConsoleView::ConsoleView (controller::ControllerIF* controllerToUse, std::ostream& stream)
        : ViewInterface (controllerToUse),
          out (stream)
{
}

void ConsoleView::processMessage (const message::BaseMessage& message)
{
    using message::MessageCode;

    switch (message.getCode())
    {
        case MessageCode::productInfoResponse:
            printLine (static_cast<const message::ProductInfoResponse&> (message).text.replace ("\n", " "));
            break;
        case MessageCode::textMessage:
            if (const auto& text = static_cast<const message::TextMessage&> (message).text; text.isNotEmpty())
                printLine (StatusLines::status (text));
            break;
        case MessageCode::progressUpdate:
            showProgress (static_cast<const message::ProgressUpdate&> (message).progress);
            break;
        case MessageCode::deviceNotFound:
            printLine (StatusLines::deviceNotFound());
            break;
        case MessageCode::deviceFound:
            showDevice (static_cast<const message::DeviceFound&> (message).deviceName);
            break;
        default:
            break;
    }
}

void ConsoleView::showDevice (const juce::String& deviceName)
{
    printLine (StatusLines::device (deviceName));

    if (const auto status = StatusLines::statusOfDevice (deviceName); status.isNotEmpty())
        printLine (StatusLines::status (status));
}

void ConsoleView::showProgress (double progress)
{
    const auto tenths = juce::jlimit (0, tenthsOfWhole, static_cast<int> (std::floor (progress * tenthsOfWhole + 1.0e-9)));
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
    out << line << std::endl;
}
} // namespace view
