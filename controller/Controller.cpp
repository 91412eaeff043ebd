#include "controller/Controller.h"

#include "message/Messages.h"
#include "protocol/SvnNumber.h"

namespace controller
{
namespace
{
const juce::String bootModeMarker ("boot");

// After the first CloseRequest the links are gone. A message meant for a
// gone endpoint is dropped: a new one is freed here, a forwarded one stays
// with the delivery that still holds it.
template <typename Endpoint>
void postTo (Endpoint* endpoint, message::BaseMessage* message)
{
    if (endpoint != nullptr)
        endpoint->post (message);
    else
        juce::Message::Ptr drop (message);
}
} // namespace

void Controller::start (juce::int32 interactiveRun)
{
    interactive = interactiveRun;
    postToView (new message::UpdateButtonDisable());
    postToModel (new message::ProductInfoRequest());
    postToModel (new message::SVNNumberRequest());
    post (new message::ModelIdRequest());
}

juce::int32 Controller::getResult() const
{
    if (isAutomatic() && ! verdictGiven)
        return -1;

    return result;
}

void Controller::processMessage (const message::BaseMessage& message)
{
    using message::MessageCode;

    if (static_cast<juce::uint32> (message.type) > static_cast<juce::uint32> (message::highestMessageCode))
        return;

    // Forwarding posts the very object again; the reference count keeps it
    // alive until that next delivery.
    auto* forwarded = const_cast<message::BaseMessage*> (&message);

    switch (message.getCode())
    {
        case MessageCode::helpRequest:         postToModel (forwarded); break;
        case MessageCode::helpResponse:        postToView (forwarded); break;
        case MessageCode::closeRequest:
            closeRequested (static_cast<const message::CloseRequest&> (message));
            break;
        case MessageCode::updateRequest:       updateRequested(); break;
        case MessageCode::productInfoResponse:
        case MessageCode::textMessage:         postToView (forwarded); break;
        case MessageCode::nextPackageRequest:  postToModel (forwarded); break;
        case MessageCode::nextPackageResponse:
            postToDownloader (forwarded);
            postToView (new message::UpdateButtonDisable());
            break;
        case MessageCode::progressUpdate:      progressUpdate (forwarded); break;
        case MessageCode::modelIdRequest:      postToModel (forwarded); break;
        case MessageCode::modelIdResponse:     postToDownloader (forwarded); break;
        case MessageCode::svnUpdate:
        {
            const auto& update = static_cast<const message::SVNUpdate&> (message);
            revisionReported (update.svnNumber, update.source);
            break;
        }
        case MessageCode::deviceNotFound:      deviceNotFound (forwarded); break;
        case MessageCode::deviceFound:
            deviceFound (static_cast<const message::DeviceFound&> (message).deviceName);
            break;
        case MessageCode::updateStatus:
            updateStatus (static_cast<const message::UpdateStatus&> (message).status);
            break;
        case MessageCode::productInfoRequest:
        case MessageCode::updateButtonEnable:
        case MessageCode::updateButtonDisable:
        case MessageCode::svnNumberRequest:
        default:
            break;
    }
}

// Closing in the middle of an interactive update leaves the pedal half
// written, so the user is asked first; the view sends the answer back as a
// confirmed request. An automatic run is unattended and closes at once.
void Controller::closeRequested (const message::CloseRequest& request)
{
    if (updateRunning && ! isAutomatic() && ! request.confirmed && view != nullptr)
    {
        postToView (new message::CloseRequest());
        return;
    }

    close();
}

void Controller::close()
{
    if (updateRunning)
        result = -1;

    downloader = nullptr;
    view = nullptr;
    model = nullptr;

    if (auto* application = juce::JUCEApplicationBase::getInstance())
        application->systemRequestedQuit();
}

void Controller::updateRequested()
{
    updateBegins();
    postToDownloader (new message::UpdateRequest());
    postToModel (new message::UpdateRequest());
    postToView (new message::TextMessage (juce::String()));
}

void Controller::progressUpdate (message::BaseMessage* message)
{
    const auto progress = static_cast<const message::ProgressUpdate&> (*message).progress;

    // Exact on purpose: only the Controller's own final 1.0 ends an automatic
    // run; a failed reconnect can report a value just above it.
    if (progress == 1.0 && isAutomatic())
        post (new message::CloseRequest());

    // The eighth failed reconnect, and the final 1.0 of differing revisions,
    // would fill the bar; the bar stays where the failed update stopped.
    if (progress >= 1.0 && ! revisionsMatch)
        return;

    postToView (message);
}

void Controller::deviceNotFound (message::BaseMessage* message)
{
    pedalInBootMode = false;
    postToView (message);
    postToView (new message::UpdateButtonDisable());

    if (isAutomatic() && ! deviceFoundOnce)
    {
        result = -1;
        post (new message::CloseRequest());
    }
}

void Controller::deviceFound (const juce::String& deviceName)
{
    postToView (new message::DeviceFound (deviceName));
    deviceFoundOnce = true;
    pedalInBootMode = deviceName.containsIgnoreCase (bootModeMarker);

    if (isAutomatic() && ! updateStarted)
    {
        updateStarted = true;
        updateBegins();
        postToDownloader (new message::UpdateRequest());
        return;
    }

    // Found again during an update (after its restart): the name is shown,
    // and the button waits for the verdict.
    if (! updateRunning)
        showUpdateButtonByBootMode();
}

void Controller::updateBegins()
{
    updateRunning = true;
    revisionsMatch = false;
}

void Controller::showUpdateButtonByBootMode()
{
    if (pedalInBootMode)
        postToView (new message::UpdateButtonEnable());
    else
        postToView (new message::UpdateButtonDisable());
}

void Controller::revisionReported (juce::int32 svnNumber, juce::int32 source)
{
    if (source == protocol::svnNumberFromPedal)
        deviceSvnNumber = { svnNumber, true };
    else if (source == protocol::svnNumberFromImage)
        imageSvnNumber = { svnNumber, true };
    else
    {
        deviceSvnNumber = {};
        imageSvnNumber = {};
        return;
    }

    if (! deviceSvnNumber.known || ! imageSvnNumber.known)
        return;

    revisionsMatch = deviceSvnNumber.number == imageSvnNumber.number;
    post (new message::ProgressUpdate (1.0));
    post (new message::UpdateStatus (revisionsMatch ? 0 : 1));
}

void Controller::updateStatus (juce::int32 status)
{
    // A pedal that came back updated is in normal mode and takes no update.
    updateRunning = false;
    showUpdateButtonByBootMode();

    if (status == 0)
    {
        postToView (new message::TextMessage ("Firmware upgrade successful"));
        result = 0;
    }
    else
    {
        postToView (new message::TextMessage ("Firmware upgrade failed. Please try again"));
        result = -1;
    }

    verdictGiven = true;

    if (isAutomatic())
        post (new message::CloseRequest());
}

void Controller::postToView (message::BaseMessage* message)       { postTo (view, message); }
void Controller::postToModel (message::BaseMessage* message)      { postTo (model, message); }
void Controller::postToDownloader (message::BaseMessage* message) { postTo (downloader, message); }
} // namespace controller
