#include "model/Model.h"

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

constexpr const char* helpText =
    "Firmware Update Procedure. \n"
    "The procedure requires a PC or Mac with a standard USB Interface and a 9V/100mA DC power supply. \n"
    "\n"
    "Do following steps before you start the firmware update application on your PC or Mac: \n"
    " 1. Unplug all cables from the pedal. \n"
    " 2. Remove the battery. \n"
    " 3. Connect the pedal to a PC or Mac with the USB cable. \n"
    " 4. Press and hold the footswitch on the pedal. \n"
    " 5. Insert a DC plug with 9V/100mA power supply. \n"
    " 6. Check that the LED on the pedal turns on with green light. \n"
    " 7. Release the footswitch. \n"
    "\n"
    "Now your PC or Mac will recognize the pedal which is ready to receive a new firmware: \n"
    " 8. Launch the firmware update application. \n"
    " 9. (STEP1) Select the pedal in the combo box (see note). \n"
    "10. (STEP2) Press the update button when it turns green. \n"
    "11. Wait for the progress bar to reach 100% and for the pedal to automatically restart. \n"
    "\n"
    "Note: You should select \"USB Audio Device\", if you use Windows XP.\n"
    "\n"
    "\n"
    "Trouble Shooting:\n"
    " - Please quit any MIDI related application on your PC or Mac.\n";
} // namespace

Model::Model (controller::ControllerIF* controllerToUse, FirmwareBaseClass* firmwareToUse)
        : ModelInterface (controllerToUse),
          firmware (firmwareToUse),
          frames (firmwareToUse->getData(), firmwareToUse->getSize())
{
    while (! getNextPackage().isEmpty())
        ++packageCount;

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

juce::Array<juce::uint8> Model::getNextPackage()
{
    // What is left after the last F7 is not a frame: it is dropped, and the
    // stream is used up.
    const auto frame = frames.next();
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
    return helpText;
}

void Model::reset()
{
    frames = protocol::FrameIterator (firmware->getData(), firmware->getSize());
    packageIndex = 0;
}

juce::String Model::getStandInNotice()
{
    return "stand-in firmware for testing: not for a real pedal";
}

juce::String Model::getProductInfoText()
{
    const auto text = "This software updater will update your " + getProductName() + " firmware to version " + getVersion() + " - R" + getSVNNumberText();
    // On a line of its own, so that the product line is not squeezed.
    return firmware->isStandIn() ? text + "\n(" + getStandInNotice() + ")" : text;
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
    return firmware->getSize() > modelIdByte && firmware->getData() != nullptr ? firmware->getData()[modelIdByte] : unknownModelId;
}

void Model::answerNextPackageRequest()
{
    const auto package = getNextPackage();
    controller->post<message::NextPackageResponse> (packageIndex, packageCount, package);
    ++packageIndex;
}
} // namespace model
