#pragma once

#include "model/FirmwareBaseClass.h"
#include "model/ModelInterface.h"
#include "protocol/FrameIterator.h"

namespace model
{
// Answers every question about the firmware image: the product information
// and help texts, the image's SVN number and model identifier, and the image's
// frames one at a time, each in a NextPackageResponse: a frame is one
// complete SysEx frame, cut after its F7 end byte and handed out unchanged.
class Model : public ModelInterface
{
public:
    // Neither link is owned. Counts the image's frames and stands at the
    // first one.
    Model (controller::ControllerIF* controller, FirmwareBaseClass* firmware);
    ~Model() override;

    void processMessage (const message::BaseMessage& message) override;

    // The next frame, or an empty array once the image is used up. Bytes
    // after the image's last F7 are not a frame and are never handed out.
    // The constructor counts the frames with this class's own walk, on purpose.
    // cppcheck-suppress virtualCallInConstructor
    virtual juce::Array<juce::uint8> getNextFrame();
    virtual juce::String getProductName();
    virtual juce::String getVersion();
    virtual juce::String getSVNNumberText();
    virtual juce::String getHelpText();
    // Rewinds the stream of frames to the first one. The constructor calls
    // this class's own, on purpose.
    // cppcheck-suppress virtualCallInConstructor
    virtual void reset();

    // Shown with the product information, and on standard error in an
    // automatic run, when the image is a stand-in.
    static juce::String getStandInNotice();

    // The number of frames, counted once by the constructor.
    juce::uint32 getFrameCount() const noexcept { return frameCount; }

    // The identifier the pedal answers to, from the image; 0 when the image
    // is too short to hold one.
    juce::uint8 getModelId() const;

private:
    juce::String getProductInfoText();
    void answerProductInfoRequest();
    void answerNextPackageRequest();

    juce::uint32 frameIndex = 0;
    juce::uint32 frameCount = 0;
    FirmwareBaseClass* const firmware;
    protocol::FrameIterator frames;

    JUCE_DECLARE_NON_COPYABLE (Model)
};
} // namespace model
