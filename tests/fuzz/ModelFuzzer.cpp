// The Model walking an arbitrary image: counting its frames, handing them out
// through NextPackageRequest, rewinding, and reading its model identifier.

#include "message/Messages.h"
#include "model/Model.h"

#include <cstdlib>

namespace
{
void require (bool condition)
{
    if (! condition)
        std::abort();
}

// The fuzzer's bytes as an image; libFuzzer's buffer is exactly their size.
class FuzzedImage final : public model::FirmwareBaseClass
{
public:
    FuzzedImage (const juce::uint8* data, size_t size) : FirmwareBaseClass ("Zorvy", "1.2.00", 1162)
    {
        setImage (size == 0 ? nullptr : data, static_cast<juce::int64> (size));
    }
};

// Keeps the last frame that the Model answered with.
class LastFrame : public controller::ControllerIF
{
public:
    void post (message::BaseMessage* posted) override
    {
        const juce::ReferenceCountedObjectPtr<message::BaseMessage> owned (posted);
        if (posted->getCode() == message::MessageCode::nextPackageResponse)
            last = owned;
    }

    void processMessage (const message::BaseMessage&) override {}

    const message::NextPackageResponse& get() const { return static_cast<const message::NextPackageResponse&> (*last); }

private:
    juce::ReferenceCountedObjectPtr<message::BaseMessage> last;
};

// Walks the stream once; returns the bytes handed out.
juce::Array<juce::uint8> walk (model::Model& model, LastFrame& controller, const message::BaseMessage& request)
{
    juce::Array<juce::uint8> handedOut;
    for (juce::uint32 index = 0;; ++index)
    {
        model.processMessage (request);
        const auto& response = controller.get();
        require (response.index == index && response.count == model.getFrameCount());

        if (index >= response.count)
        {
            require (response.data.isEmpty());
            return handedOut;
        }

        // Each frame is cut after its only F7.
        require (! response.data.isEmpty() && response.data.getLast() == 0xf7);
        require (response.data.indexOf (0xf7) == response.data.size() - 1);
        handedOut.addArray (response.data);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const juce::uint8* data, size_t size)
{
    FuzzedImage image (data, size);
    LastFrame controller;
    model::Model model (&controller, &image);

    const message::NextPackageRequest next;
    const auto first = walk (model, controller, next);
    require (static_cast<size_t> (first.size()) <= size);
    require (std::equal (first.begin(), first.end(), data));

    model.processMessage (message::ModelIdRequest());
    model.processMessage (message::ProductInfoRequest());
    model.processMessage (message::UpdateRequest());
    require (walk (model, controller, next) == first);
    return 0;
}
