#include "model/Model.h"

#include "message/Messages.h"

#include <algorithm>

namespace model
{
namespace
{
constexpr juce::uint8 frameEndByte = 0xf7;
// The opening frame's model identifier, which is also the image's byte 5.
constexpr juce::uint32 modelIdOffset = 5;
constexpr juce::uint8 unknownModelId = 0;
constexpr juce::int32 svnSourceImage = 3;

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
    " 9. (STEP1) Check that the window shows the pedal in its device line (see note). \n"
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
          readPosition (firmwareToUse->getData())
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
            controller->post<message::SVNUpdate> (firmware->getSVNNumber(), svnSourceImage);
            break;
        default:
            break;
    }
}

juce::Array<juce::uint8> Model::getNextPackage()
{
    const auto size = firmware->getSize();
    const auto* data = firmware->getData();
    if (bytesRead >= size || data == nullptr)
        return {};

    const auto* end = data + size;
    const auto* frameEnd = std::find (readPosition, end, frameEndByte);

    if (frameEnd == end)
    {
        // What is left after the last F7 is not a frame: drop it, so that the
        // stream is used up.
        bytesRead = size;
        readPosition = end;
        return {};
    }

    const auto length = static_cast<int> (frameEnd - readPosition) + 1;
    juce::Array<juce::uint8> package (readPosition, length);
    bytesRead += static_cast<juce::uint32> (length);
    readPosition = frameEnd + 1;
    return package;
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
    readPosition = firmware->getData();
    packageIndex = 0;
    bytesRead = 0;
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
    return firmware->getSize() > modelIdOffset && firmware->getData() != nullptr ? firmware->getData()[modelIdOffset] : unknownModelId;
}

void Model::answerNextPackageRequest()
{
    const auto package = getNextPackage();
    controller->post<message::NextPackageResponse> (packageIndex, packageCount, package);
    ++packageIndex;
}
} // namespace model
