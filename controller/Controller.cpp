#include "controller/Controller.h"

#include "core/Texts.h"
#include "message/Messages.h"
#include "protocol/SvnNumber.h"

namespace controller
{
namespace
{
// After the first CloseRequest the links are gone. A message meant for a
// gone endpoint is dropped: a new one is never made, a forwarded one stays
// with the delivery that still holds it.
template <typename T, typename Link, typename... Args>
void postTo (Link* endpoint, Args&&... args)
{
    if (endpoint != nullptr)
        endpoint->template post<T> (std::forward<Args> (args)...);
}

static_assert (message::UpdateStatus::succeeded == static_cast<int> (core::Verdict::succeeded)
               && message::UpdateStatus::failed == static_cast<int> (core::Verdict::failed)
               && message::UpdateStatus::notInBootMode == static_cast<int> (core::Verdict::notInBootMode)
               && message::UpdateStatus::pedalGone == static_cast<int> (core::Verdict::pedalGone)
               && message::UpdateStatus::pedalNotIdentified == static_cast<int> (core::Verdict::pedalNotIdentified));

template <typename Link>
void forwardTo (Link* endpoint, const message::BaseMessage& message)
{
    if (endpoint != nullptr)
        endpoint->forward (message);
}
} // namespace

// A status that no verdict has is a failure.
core::Verdict Controller::verdictOf (juce::int32 status)
{
    const auto known = status >= message::UpdateStatus::succeeded && status <= message::UpdateStatus::pedalNotIdentified;
    return known ? static_cast<core::Verdict> (status) : core::Verdict::failed;
}

void Controller::start (juce::int32 interactiveRun)
{
    run = core::Run (interactiveRun == 0 ? protocol::RunKind::automatic : protocol::RunKind::interactive);
    postTo<message::UpdateButtonDisable> (view);
    postTo<message::ProductInfoRequest> (model);
    postTo<message::SVNNumberRequest> (model);
    post<message::ModelIdRequest>();
}

juce::int32 Controller::getResult() const
{
    return run.exitCode();
}

void Controller::observe (std::function<void (const message::BaseMessage&)> observerToUse)
{
    observer = std::move (observerToUse);
}

void Controller::whenClosed (std::function<void()> onClosed)
{
    closed = std::move (onClosed);
}

void Controller::processMessage (const message::BaseMessage& message)
{
    handle (message);

    if (observer)
        observer (message);
}

void Controller::handle (const message::BaseMessage& message)
{
    using message::MessageCode;

    if (static_cast<juce::uint32> (message.type) > static_cast<juce::uint32> (message::highestMessageCode))
        return;

    // Once closed, the verdict and the links stay as they were; a further
    // close only asks the framework to quit again.
    if (run.state() == core::RunState::closed && message.getCode() != MessageCode::closeRequest)
        return;

    switch (message.getCode())
    {
        case MessageCode::helpRequest:         forwardTo (model, message); break;
        case MessageCode::helpResponse:        forwardTo (view, message); break;
        case MessageCode::closeRequest:
            closeRequested (static_cast<const message::CloseRequest&> (message));
            break;
        case MessageCode::updateRequest:       updateRequested(); break;
        case MessageCode::productInfoResponse:
        case MessageCode::textMessage:
        case MessageCode::updateUnderWay:      forwardTo (view, message); break;
        case MessageCode::nextPackageRequest:  forwardTo (model, message); break;
        case MessageCode::nextPackageResponse:
            forwardTo (downloader, message);
            postTo<message::UpdateButtonDisable> (view);
            break;
        case MessageCode::progressUpdate:      forwardTo (view, message); break;
        case MessageCode::modelIdRequest:      forwardTo (model, message); break;
        case MessageCode::modelIdResponse:     forwardTo (downloader, message); break;
        case MessageCode::svnUpdate:
        {
            const auto& update = static_cast<const message::SVNUpdate&> (message);
            revisionReported (update.svnNumber, update.source);
            break;
        }
        case MessageCode::deviceNotFound:
            deviceNotFound (static_cast<const message::DeviceNotFound&> (message));
            break;
        case MessageCode::deviceFound:
            deviceFound (static_cast<const message::DeviceFound&> (message).deviceName);
            break;
        case MessageCode::updateStatus:
            updateStatus (message);
            break;
        case MessageCode::deviceList:          forwardTo (view, message); break;
        case MessageCode::deviceSelection:     deviceSelected (message); break;
        case MessageCode::closeConfirmationRequest:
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
// request that no longer asks. An automatic run is unattended and closes at
// once.
void Controller::closeRequested (const message::CloseRequest& request)
{
    // With no view there is no one to ask.
    const auto userHasAnswered = request.reason != message::CloseRequest::Reason::asked;
    if (run.closeAsked (userHasAnswered || view == nullptr) == core::Run::CloseAnswer::askTheUserFirst)
    {
        postTo<message::CloseConfirmationRequest> (view);
        return;
    }

    close();
}

void Controller::close()
{
    downloader = nullptr;
    view = nullptr;
    model = nullptr;

    if (closed)
        closed();
}

// The pedal of an update under way stays its pedal until the verdict.
void Controller::deviceSelected (const message::BaseMessage& message)
{
    if (run.state() != core::RunState::updating)
        forwardTo (downloader, message);
}

void Controller::updateRequested()
{
    // A second press before the button was disabled would start a second
    // collection of the image beside the first.
    if (! run.updateAsked())
        return;

    beginUpdate();
    postTo<message::UpdateRequest> (model);
    postTo<message::TextMessage> (view, juce::String());
}

void Controller::deviceNotFound (const message::DeviceNotFound& message)
{
    forwardTo (view, message);
    postTo<message::UpdateButtonDisable> (view);

    // An automatic run that waits for a pedal goes on until the search is over.
    if (run.pedalNotFound (message.search == message::DeviceNotFound::Search::over))
        post<message::CloseRequest>();
}

void Controller::deviceFound (const juce::String& deviceName)
{
    postTo<message::DeviceFound> (view, deviceName);

    if (run.pedalFound (deviceName.toStdString()))
    {
        beginUpdate();
        return;
    }

    // Found again during an update (after its restart): the name is shown,
    // and the button waits for the verdict.
    if (run.state() != core::RunState::updating)
        showUpdateButton();
}

void Controller::beginUpdate()
{
    postTo<message::UpdateRequest> (downloader);
}

void Controller::showUpdateButton()
{
    if (run.updateButtonIsLive())
        postTo<message::UpdateButtonEnable> (view);
    else
        postTo<message::UpdateButtonDisable> (view);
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

    // The bar is full only after a successful update; after a failed one it
    // stays where the update stopped.
    const auto verdict = core::verdictOfRevisions (deviceSvnNumber.number, imageSvnNumber.number);
    if (verdict == core::Verdict::succeeded)
        post<message::ProgressUpdate> (1.0);
    post<message::UpdateStatus> (static_cast<juce::int32> (verdict));
}

void Controller::updateStatus (const message::BaseMessage& message)
{
    const auto status = static_cast<const message::UpdateStatus&> (message).status;

    // A pedal that came back updated is in normal mode and takes no update.
    const auto closes = run.verdictGiven (verdictOf (status));
    showUpdateButton();
    postTo<message::TextMessage> (view, juce::String (core::Texts::verdict (verdictOf (status))));
    // The view closes what only makes sense during an update.
    forwardTo (view, message);

    if (closes)
        post<message::CloseRequest>();
}
} // namespace controller
