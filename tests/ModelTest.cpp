/*
 * Tests model::Model, which serves a firmware image as frames and answers requests about it. Each
 * test wraps an image, either the built-in FirmwareClass or a TestImage made from given bytes, in
 * a Model. It posts request messages through the Model and checks the answers that a
 * RecordingController collects. ModelRig waits on the message loop with runUntil until the
 * expected number of answers has been recorded. Rows and cases that share one Model depend on
 * order, because the frame position carried from one request to the next is part of what is
 * checked. The expected frames come from wire::cutAfterEachF7 over the same stored bytes.
 */
#include "model/FirmwareClass.h"
#include "model/Model.h"
#include "support/MessageLoop.h"
#include "support/RecordingEndpoint.h"
#include "support/WireBytes.h"

#include <gtest/gtest.h>

#include <vector>

#ifndef ZORVY_FIRMWARE_IS_STANDIN
    #error "the build defines ZORVY_FIRMWARE_IS_STANDIN for this test"
#endif

using message::MessageCode;
using testing_support::RecordingController;

namespace
{
using Bytes = std::vector<juce::uint8>;
using Codes = std::vector<MessageCode>;

using wire::closingFrame;
using wire::openingFrame;
// The test of the SVN number compares SVNUpdate::source with this value.
constexpr juce::int32 imageSource = 3; // SVNUpdate source: the image's number

// An image made of the given bytes, held in a buffer of exactly that size so
// that a read past its end shows under AddressSanitizer.
class TestImage final : public model::FirmwareBaseClass
{
public:
    // The base is given the name "Pedal" and the version "0.9", which the product text of a Model
    // built on a TestImage repeats. svnNumberIn defaults to 7 and standInImage to false.
    explicit TestImage (const Bytes& bytesIn, juce::int32 svnNumberIn = 7, bool standInImage = false)
            : FirmwareBaseClass ("Pedal", "0.9", svnNumberIn),
              bytes (new juce::uint8[bytesIn.size()]),
              standIn (standInImage)
    {
        // For empty input, new[] still returns a zero-length array, so the copy does nothing.
        std::copy (bytesIn.begin(), bytesIn.end(), bytes.get());
        // An empty image reaches setImage as a null pointer with size 0 rather than as the address
        // of the zero-length array.
        setImage (bytesIn.empty() ? nullptr : bytes.get(), static_cast<juce::int64> (bytesIn.size()));
    }

    // Returns the constructor's flag. The product-info test shows that this flag decides whether
    // the Model adds the notice to its text and sends it as a TextMessage.
    bool isStandIn() const override { return standIn; }

private:
    // Owns the bytes whose address setImage receives, so the TestImage must outlive every Model
    // built on it.
    std::unique_ptr<juce::uint8[]> bytes;
    bool standIn;
};

// Converts a JUCE array to Bytes so that gtest can compare it with, and print it against, the
// expected vectors.
Bytes toBytes (const juce::Array<juce::uint8>& array)
{
    return Bytes (array.begin(), array.end());
}

// The stored image cut after each F7, for comparison with what the Model hands out.
std::vector<Bytes> framesOf (const model::FirmwareBaseClass& image)
{
    return wire::cutAfterEachF7 (image.getData(), image.getSize()).frames;
}

// A Model linked to a recording Controller, driven through its endpoint.
struct ModelRig
{
    // controller is declared before model, so it already exists when its address is handed to the
    // Model.
    explicit ModelRig (model::FirmwareBaseClass& image) : model (&controller, &image) {}

    // Posts the requests and waits for as many answers.
    void send (std::initializer_list<message::BaseMessage*> requests)
    {
        // Counts from what has already been recorded, so answers kept from earlier sends cannot
        // end the wait early.
        const auto expected = controller.received.size() + requests.size();
        for (auto* r : requests)
            model.post (r);
        // An ASSERT inside a void helper returns only from send; the calling test goes on after a
        // timeout, with the failure recorded.
        ASSERT_TRUE (testing_support::runUntil ([&] { return controller.received.size() >= expected; }));
    }

    // Posts a message that gets no answer; the SVN number request behind it
    // shows that the message has been handled.
    void sendUnanswered (message::BaseMessage* m)
    {
        const auto before = controller.received.size();
        const auto type = m->type; // the message is gone once handled
        model.post (m);
        // Relies on messages being handled in the order posted: the SVN answer arriving shows that
        // m was handled before it.
        send ({ new message::SVNNumberRequest() });
        // Exactly one new answer is expected; if m had been answered too, the count would be
        // before + 2.
        ASSERT_EQ (controller.received.size(), before + 1) << type;
        ASSERT_EQ (controller.received.back()->getCode(), MessageCode::svnUpdate) << type;
        // Drops the SVN answer so that received holds only answers to the test's own requests.
        controller.received.pop_back();
    }

    const message::NextPackageResponse& requestFrame()
    {
        send ({ new message::NextPackageRequest() });
        // The newest recorded answer belongs to this request, because send waited for exactly one
        // more.
        return controller.at<message::NextPackageResponse> (controller.received.size() - 1);
    }

    // Like requestFrame, but for any request; Response must be the type of the answer, or
    // at<Response> reads the wrong kind.
    template <typename Response>
    const Response& answerTo (message::BaseMessage* request)
    {
        send ({ request });
        return controller.at<Response> (controller.received.size() - 1);
    }

    RecordingController controller;
    model::Model model;
};
} // namespace

// A fresh Model reports the built-in image's 371 frames, and getNextFrame returns frame 0, the
// opening frame.
TEST (Model, CountsTheStoredImagesFramesAndStandsAtTheFirst)
{
    model::FirmwareClass image;
    // No Controller is needed here: the test calls the getters directly and waits for no answer.
    model::Model m (nullptr, &image);

    EXPECT_EQ (m.getFrameCount(), 371u);
    EXPECT_EQ (toBytes (m.getNextFrame()), openingFrame);
}

TEST (Model, FrameStreamOfTheStoredImage)
{
    model::FirmwareClass image;
    const auto frames = framesOf (image);
    // Stops the test before the rows index into frames if the image is cut differently.
    ASSERT_EQ (frames.size(), 371u);
    ModelRig rig (image);

    // Rows run in order on one Model. Each row optionally rewinds with an
    // UpdateRequest, then sends `requests` NextPackageRequests; every answer
    // is checked, the row's last one against the row.
    struct Row
    {
        const char* what;
        bool rewind;
        int requests;
        juce::uint32 lastIndex;
        std::size_t lastSize;
    };
    // expectedIndex carries across rows. Requests 1 and 1 reach index 1, then 184 more reach 185
    // and another 184 reach 369. Index 370 is the 9-byte closing frame. Past the end, the index
    // keeps rising (371, then 372 and 373) with empty data while the count stays 371. After each
    // rewind, the index starts again from 0.
    const Row rows[] = {
        { "first: the opening frame", false, 1, 0, 9 },
        { "second: the first data frame", false, 1, 1, 599 },
        { "middle", false, 184, 185, 599 },
        { "last data frame", false, 184, 369, 599 },
        { "last: the closing frame", false, 1, 370, 9 },
        { "past the end", false, 1, 371, 0 },
        { "further past the end", false, 2, 373, 0 },
        { "rewind after the end", true, 1, 0, 9 },
        { "into the middle again", false, 100, 100, 599 },
        { "rewind in the middle", true, 1, 0, 9 },
        { "and on", false, 1, 1, 599 },
    };

    juce::uint32 expectedIndex = 0;
    for (const auto& row : rows)
    {
        if (row.rewind)
        {
            // Not waited for: the test relies on the UpdateRequest being handled before the
            // NextPackageRequests posted after it, so the next answer has index 0 again.
            rig.model.post (new message::UpdateRequest());
            expectedIndex = 0;
        }

        // Clearing makes i index only this row's answers.
        rig.controller.received.clear();
        for (int i = 0; i < row.requests; ++i)
            rig.model.post (new message::NextPackageRequest());
        ASSERT_TRUE (testing_support::runUntil ([&] { return rig.controller.received.size() == static_cast<size_t> (row.requests); })) << row.what;

        for (std::size_t i = 0; i < rig.controller.received.size(); ++i, ++expectedIndex)
        {
            ASSERT_EQ (rig.controller.received[i]->getCode(), MessageCode::nextPackageResponse) << row.what;
            const auto& response = rig.controller.at<message::NextPackageResponse> (i);
            EXPECT_EQ (response.index, expectedIndex) << row.what;
            EXPECT_EQ (response.count, 371u) << row.what;
            // Past the end the expected data is empty, which matches lastSize 0 in those rows.
            const auto expected = expectedIndex < frames.size() ? frames[expectedIndex] : Bytes();
            ASSERT_EQ (toBytes (response.data), expected) << row.what << ", index " << expectedIndex;
        }

        const auto& last = rig.controller.at<message::NextPackageResponse> (rig.controller.received.size() - 1);
        EXPECT_EQ (last.index, row.lastIndex) << row.what;
        EXPECT_EQ (static_cast<std::size_t> (last.data.size()), row.lastSize) << row.what;
    }

    // Ties the fixed closingFrame bytes to the last frame cut from the stored image.
    EXPECT_EQ (closingFrame, frames.back());
}

TEST (Model, FrameStreamOfDamagedAndEmptyImages)
{
    // A frame is every byte up to and including an F7; what follows the last
    // F7 is not a frame and is never handed out.
    struct Case
    {
        const char* what;
        Bytes image;
        juce::uint32 count;
        std::vector<Bytes> frames; // in order, then empty ones
    };
    // Example "frames not starting with F0": {01, F7, F7, 02} is cut after each F7 into {01, F7}
    // and {F7}, and the trailing 02 is dropped, so the count is 2.
    const Case cases[] = {
        { "empty image", {}, 0, {} },
        { "one frame", openingFrame, 1, { openingFrame } },
        { "without a final F7", { 0xf0, 0x01, 0xf7, 0xf0, 0x02, 0xf7, 0xf0, 0x03 }, 2, { { 0xf0, 0x01, 0xf7 }, { 0xf0, 0x02, 0xf7 } } },
        { "no F7 at all", { 0xf0, 0x00, 0x7e }, 0, {} },
        { "frames not starting with F0", { 0x01, 0xf7, 0xf7, 0x02 }, 2, { { 0x01, 0xf7 }, { 0xf7 } } },
    };

    for (const auto& c : cases)
    {
        // image is declared before rig, so it is destroyed after the Model that points into it.
        TestImage image (c.image);
        ModelRig rig (image);
        EXPECT_EQ (rig.model.getFrameCount(), c.count) << c.what;

        // Asks for two frames more than there are, so every case also checks empty data past the
        // end with a rising index and an unchanged count.
        for (juce::uint32 n = 0; n < c.frames.size() + 2; ++n)
        {
            const auto& response = rig.requestFrame();
            EXPECT_EQ (response.index, n) << c.what;
            EXPECT_EQ (response.count, c.count) << c.what;
            EXPECT_EQ (toBytes (response.data), n < c.frames.size() ? c.frames[n] : Bytes()) << c.what << ", frame " << n;
        }

        // After running past the end, an UpdateRequest must bring the Model back to index 0.
        rig.model.post (new message::UpdateRequest());
        const auto& rewound = rig.requestFrame();
        EXPECT_EQ (rewound.index, 0u) << c.what;
        EXPECT_EQ (toBytes (rewound.data), c.frames.empty() ? Bytes() : c.frames.front()) << c.what;
    }
}

// The image never calls setImage, so the Model must report 0 frames and an empty next frame.
TEST (Model, AnUnfilledImageHasNoFrames)
{
    struct Unfilled final : model::FirmwareBaseClass
    {
        Unfilled() : FirmwareBaseClass ("", "", 0) {}
    } image;
    model::Model m (nullptr, &image);

    EXPECT_EQ (m.getFrameCount(), 0u);
    EXPECT_TRUE (m.getNextFrame().isEmpty());
}

// An image whose isStandIn is true gets a ProductInfoResponse followed by a TextMessage holding
// the notice. Its product text also gains a new line with the notice in parentheses. Every other
// image gets the response alone.
TEST (Model, AnswersProductInformationAndAnnouncesAStandIn)
{
    const juce::String notice ("stand-in firmware for testing: not for a real pedal");
    TestImage other (openingFrame, -42);
    TestImage standIn (openingFrame, -42, true); // made up: the product line and the status line say so
    model::FirmwareClass stored;
    const juce::String storedText ("This software updater will update your Zorvy firmware to version 1.2.00 - R1162");

    struct Case
    {
        const char* what;
        model::FirmwareBaseClass& image;
        juce::String productInfo; // empty: not pinned for this build's image
        bool announced;
    };
    const Case cases[] = {
        { "a real image", other, "This software updater will update your Pedal firmware to version 0.9 - R-42", false },
        { "a stand-in", standIn, "This software updater will update your Pedal firmware to version 0.9 - R-42\n(" + notice + ")", true },
#if ZORVY_FIRMWARE_IS_STANDIN
        { "the build's stand-in", stored, storedText + "\n(" + notice + ")", true },
#else
        { "the build's release", stored, {}, false },
#endif
    };

    for (const auto& c : cases)
    {
        ModelRig rig (c.image);
        rig.model.post (new message::ProductInfoRequest());
        // Drains the loop instead of waiting for a count, because the number of answers depends on
        // the case.
        testing_support::drainMessages();

        const auto& codes = rig.controller.codes();
        ASSERT_EQ (codes, c.announced ? Codes ({ MessageCode::productInfoResponse, MessageCode::textMessage }) : Codes ({ MessageCode::productInfoResponse }))
            << c.what;
        const auto& text = rig.controller.at<message::ProductInfoResponse> (0).text;
        // The exact text is skipped when productInfo is empty, but whether the notice appears is
        // still checked.
        if (c.productInfo.isNotEmpty())
        {
            EXPECT_EQ (text, c.productInfo) << c.what;
        }
        EXPECT_EQ (text.contains (notice), c.announced) << c.what;
        if (c.announced)
        {
            EXPECT_EQ (rig.controller.at<message::TextMessage> (1).text, notice) << c.what;
        }
    }

    // The #error at the top guarantees that the macro is defined for this comparison.
    EXPECT_EQ (stored.isStandIn(), ZORVY_FIRMWARE_IS_STANDIN == 1);
    // The number comes back as text with its sign; the temporary rig lasts until the end of this
    // statement.
    EXPECT_EQ (ModelRig (other).model.getSVNNumberText(), "-42");
}

TEST (Model, AnswersTheSvnNumberAsTheImages)
{
    model::FirmwareClass stored;
    ModelRig rig (stored);
    const auto& update = rig.answerTo<message::SVNUpdate> (new message::SVNNumberRequest());
    EXPECT_EQ (update.svnNumber, stored.getSVNNumber());
    EXPECT_EQ (update.source, imageSource);
#if ZORVY_FIRMWARE_IS_STANDIN
    // Only under the macro is the built-in number pinned; it matches the R1162 in storedText.
    EXPECT_EQ (update.svnNumber, 1162);
#endif
}

// The identifier is the byte at index 5, the sixth byte. An image with five or fewer bytes has no
// such byte, so the answer is 0. TestImage's exact-size buffer lets AddressSanitizer catch any
// read past the end.
TEST (Model, AnswersTheModelIdentifierFromByteFive)
{
    struct Case
    {
        const char* what;
        Bytes image;
        juce::uint8 modelId;
    };
    const Case cases[] = {
        { "opening frame", openingFrame, 0x1b },
        { "six bytes", { 0xf0, 0x00, 0x7e, 0x5a, 0x00, 0x2a }, 0x2a },
        { "five bytes", { 0xf0, 0x00, 0x7e, 0x5a, 0x00 }, 0 },
        { "empty", {}, 0 },
    };

    for (const auto& c : cases)
    {
        TestImage image (c.image);
        ModelRig rig (image);
        EXPECT_EQ (rig.answerTo<message::ModelIdResponse> (new message::ModelIdRequest()).modelId, c.modelId) << c.what;
    }

    model::FirmwareClass stored;
    ModelRig rig (stored);
    EXPECT_EQ (rig.answerTo<message::ModelIdResponse> (new message::ModelIdRequest()).modelId, 0x1b);
}

TEST (Model, AnswersTheHelpText)
{
    const char* const lines[] = {
        "Firmware Update Procedure. ",
        "The procedure requires a PC or Mac with a standard USB Interface and a 9V/100mA DC power supply. ",
        "",
        "Do following steps before you start the firmware update application on your PC or Mac: ",
        " 1. Unplug all cables from the pedal. ",
        " 2. Remove the battery. ",
        " 3. Connect the pedal to a PC or Mac with the USB cable. ",
        " 4. Press and hold the footswitch on the pedal. ",
        " 5. Insert a DC plug with 9V/100mA power supply. ",
        " 6. Check that the LED on the pedal turns on with green light. ",
        " 7. Release the footswitch. ",
        "",
        "Now your PC or Mac will recognize the pedal which is ready to receive a new firmware: ",
        " 8. Launch the firmware update application. ",
        " 9. (STEP1) Select the pedal in the combo box (see note). ",
        "10. (STEP2) Press the update button when it turns green. ",
        "11. Wait for the progress bar to reach 100% and for the pedal to automatically restart. ",
        "",
        "Note: You should select \"USB Audio Device\", if you use Windows XP.",
        "",
        "",
        "Trouble Shooting:",
        " - Please quit any MIDI related application on your PC or Mac.",
    };
    // Each entry is followed by "\n", so empty entries become blank lines and the text ends with a
    // newline.
    juce::String expected;
    for (const auto* line : lines)
        expected << line << "\n";

    model::FirmwareClass stored;
    ModelRig rig (stored);
    const auto text = rig.answerTo<message::HelpResponse> (new message::HelpRequest()).text;

    EXPECT_EQ (text, expected);
    EXPECT_EQ (text.length(), 1019);
    // Dropping the final newline keeps fromLines from counting a trailing empty line, so the count
    // equals the 23 entries of lines.
    EXPECT_EQ (juce::StringArray::fromLines (text.dropLastCharacters (1)).size(), 23);
    EXPECT_TRUE (text.endsWithChar ('\n'));
    EXPECT_FALSE (text.containsAnyOf ("\r\t"));
    // Every character must come from this set.
    EXPECT_TRUE (text.toStdString().find_first_not_of ("\n !\"%()-./0123456789:ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz,")
                 == std::string::npos);
}

// Thirteen messages the Model does not answer are sent between two frame requests. The first
// request gets index 0 and the second index 1 with 599 bytes, so none of the thirteen moved the
// position.
TEST (Model, IgnoresMessagesItDoesNotAnswerAndKeepsItsPlace)
{
    model::FirmwareClass stored;
    ModelRig rig (stored);
    EXPECT_EQ (rig.requestFrame().index, 0u);

    // Factories create each message only when it is sent, because the Model takes each message it
    // is posted.
    const std::function<message::BaseMessage*()> unanswered[] = {
        [] { return new message::TextMessage ("text"); },
        [] { return new message::CloseRequest(); },
        [] { return new message::HelpResponse ("help"); },
        [] { return new message::ProductInfoResponse ("info"); },
        [] { return new message::UpdateButtonEnable(); },
        [] { return new message::UpdateButtonDisable(); },
        [] { return new message::NextPackageResponse (0, 371, {}); },
        [] { return new message::ProgressUpdate (0.5); },
        [] { return new message::ModelIdResponse (0x1b); },
        [] { return new message::SVNUpdate (1162, 2); },
        [] { return new message::DeviceNotFound(); },
        [] { return new message::DeviceFound ("Zorvy boot"); },
        [] { return new message::UpdateStatus (0); },
    };
    for (const auto& make : unanswered)
        rig.sendUnanswered (make());

    // Only the first frame's answer remains, since sendUnanswered removed each SVN answer.
    ASSERT_EQ (rig.controller.codes(), Codes ({ MessageCode::nextPackageResponse }));
    const auto& next = rig.requestFrame();
    EXPECT_EQ (next.index, 1u);
    EXPECT_EQ (next.data.size(), 599);
}
