#include "view/StatusView.h"

#include "message/Messages.h"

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
            showUpdateUnderWay (underWay.part, underWay.secondsLeft);
            break;
        }
        case MessageCode::deviceFound:
            showDevice (static_cast<const message::DeviceFound&> (message).deviceName);
            break;
        case MessageCode::deviceList:
            showDeviceList (static_cast<const message::DeviceList&> (message).deviceNames);
            break;
        case MessageCode::updateStatus:
            showUpdateEnded();
            break;
        default:
            break;
    }
}
} // namespace view
