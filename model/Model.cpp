/*
 * Serves the firmware image to the controller: processMessage maps each request code to one posted
 * response, or to a rewind. Frames come from a FrameIterator over the image's bytes. The
 * constructor walks it once to count them, then rewinds with reset. An update request rewinds
 * again, so the next package request starts at the first frame with frameIndex at zero.
 */
#include "model/Model.h"

#include "core/Texts.h"
#include "message/Messages.h"
#include "protocol/Frame.h"
#include "protocol/SvnNumber.h"

namespace model
{
namespace
{
// The opening frame's model identifier, which is also the image's byte 5.
constexpr auto modelIdByte = protocol::frameByte (protocol::modelIdOffset);
constexpr juce::uint8 unknownModelId = 0;


} // namespace

Model::Model (controller::ControllerIF* controllerToUse, FirmwareBaseClass* firmwareToUse)
        : ModelInterface (controllerToUse),
          firmware (firmwareToUse),
          frames (firmwareToUse->getData(), firmwareToUse->getSize())
{
    while (! getNextFrame().isEmpty())
        ++frameCount;

    reset();
}

Model::~Model() {}

void Model::processMessage (const message::BaseMessage& request)
{
    using message::MessageCode;

    switch (request.getCode())
    {
        case MessageCode::helpRequest:
            controller->post<message::HelpResponse> (getHelpText());
            break;
        case MessageCode::updateRequest:
            reset();
            break;
        case MessageCode::productInfoRequest:
            answerProductInfoRequest();
            break;
        case MessageCode::nextPackageRequest:
            answerNextPackageRequest();
            break;
        case MessageCode::modelIdRequest:
            controller->post<message::ModelIdResponse> (getModelId());
            break;
        case MessageCode::svnNumberRequest:
            controller->post<message::SVNUpdate> (firmware->getSVNNumber(), protocol::svnNumberFromImage);
            break;
        default:
            break;
    }
}

juce::Array<juce::uint8> Model::getNextFrame()
{
    // What is left after the last F7 is not a frame: it is dropped, and the
    // stream is used up.
    const auto frame = frames.next();
    // An incomplete frame ends the stream just as no frame does, so the constructor's count stops
    // at the first incomplete frame.
    if (! frame || ! frame->complete)
        return {};

    return juce::Array<juce::uint8> (frame->data, static_cast<int> (frame->size));
}

juce::String Model::getProductName()
{
    return firmware->getProductName();
}

juce::String Model::getVersion()
{
    return firmware->getVersion();
}

juce::String Model::getSVNNumberText()
{
    return juce::String::formatted ("%d", static_cast<int> (firmware->getSVNNumber()));
}

juce::String Model::getHelpText()
{
    return core::Texts::help();
}

void Model::reset()
{
    frames = protocol::FrameIterator (firmware->getData(), firmware->getSize());
    frameIndex = 0;
}

juce::String Model::getStandInNotice()
{
    return core::Texts::standInNotice();
}

juce::String Model::getProductInfoText()
{
    return core::Texts::productLine (getProductName().toStdString(), getVersion().toStdString(), getSVNNumberText().toStdString(), firmware->isStandIn());
}

// A stand-in says so on the status line too, before anyone can press the
// update button.
void Model::answerProductInfoRequest()
{
    controller->post<message::ProductInfoResponse> (getProductInfoText());

    if (firmware->isStandIn())
        controller->post<message::TextMessage> (getStandInNotice());
}

juce::uint8 Model::getModelId() const
{
    // The size is checked before the byte is read, so an image too short to hold it yields 0
    // instead of a read past its end. For example, with a size equal to modelIdByte, the byte
    // would lie one past the last.
    return firmware->getSize() > modelIdByte && firmware->getData() != nullptr ? firmware->getData()[modelIdByte] : unknownModelId;
}

void Model::answerNextPackageRequest()
{
    const auto frame = getNextFrame();
    // The index is posted before it is raised, so the first response carries 0. Once the frames
    // run out, responses still go out, with an empty frame and an index at or beyond frameCount.
    controller->post<message::NextPackageResponse> (frameIndex, frameCount, frame);
    ++frameIndex;
}
} // namespace model
