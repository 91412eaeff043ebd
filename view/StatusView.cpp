/*
 * Hands each Controller message to the matching show method of the concrete view, and keeps in
 * statusLine what the status line now holds. That state decides whether a pedal found later may
 * write its mode there: a text message makes it a notice, an update's time left or verdict holds
 * it, and the user's choice of another pedal releases a held verdict.
 */
#include "view/StatusView.h"

#include "message/Messages.h"
#include "view/StatusLines.h"

namespace view
{
void StatusView::processMessage (const message::BaseMessage& message)
{
    using message::MessageCode;

    switch (message.getCode())
    {
        case MessageCode::productInfoResponse:
            showProductInfo (static_cast<const message::ProductInfoResponse&> (message).text);
            break;
        case MessageCode::updateButtonEnable:
            enableUpdateButton (true);
            break;
        case MessageCode::updateButtonDisable:
            enableUpdateButton (false);
            break;
        case MessageCode::textMessage:
            statusLine = StatusLine::notice;
            showStatus (static_cast<const message::TextMessage&> (message).text);
            break;
        case MessageCode::progressUpdate:
            showProgress (static_cast<const message::ProgressUpdate&> (message).progress);
            break;
        case MessageCode::deviceNotFound:
            showDeviceNotFound();
            break;
        case MessageCode::updateUnderWay:
        {
            const auto& underWay = static_cast<const message::UpdateUnderWay&> (message);
            // Held so that the pedal coming back from its restart, reported by a later
            // DeviceFound, does not overwrite the time left.
            statusLine = StatusLine::heldByUpdate;
            showUpdateUnderWay (underWay.part, underWay.secondsLeft);
            break;
        }
        case MessageCode::deviceFound:
        {
            const auto& deviceName = static_cast<const message::DeviceFound&> (message).deviceName;
            showDevice (deviceName);
            tellModeOf (deviceName);
            break;
        }
        case MessageCode::deviceList:
            showDeviceList (static_cast<const message::DeviceList&> (message).deviceNames);
            break;
        case MessageCode::updateStatus:
            // Follows the verdict's text.
            statusLine = StatusLine::heldByUpdate;
            showUpdateEnded();
            break;
        default:
            break;
    }
}

void StatusView::leaveVerdictToNextPedal()
{
    // A notice, or a line already left to the next pedal, stays as it is.
    if (statusLine == StatusLine::heldByUpdate)
        statusLine = StatusLine::leftToNextPedal;
}

// A pedal in boot mode has nothing to say, but clears what only the pedal
// before it was.
void StatusView::tellModeOf (const juce::String& deviceName)
{
    if (statusLine == StatusLine::heldByUpdate)
        return;

    const auto mode = StatusLines::statusOfDevice (deviceName);
    // A boot-mode pedal gives an empty mode. Over a notice it leaves the notice in place; over a
    // line about the pedal before it, it clears that line.
    if (mode.isEmpty() && statusLine == StatusLine::notice)
        return;

    showStatus (mode);
    // Once cleared, the line counts as a notice again, so a further boot-mode pedal leaves it
    // alone. A normal-mode text is replaced by the next pedal found.
    statusLine = mode.isEmpty() ? StatusLine::notice : StatusLine::leftToNextPedal;
}
} // namespace view
