/*
 * Tests the updater panel by building a view::Updater around a recording controller, posting
 * messages to it and reading back what a user would see: label texts, button states, control
 * bounds, colours and the pixels of the progress bar. The fixture constructs controller, panel and
 * control accessors in that order, because the panel takes the controller's address and the
 * accessors wrap the panel. A post only takes effect once handleQueuedMessages runs the loop, so
 * every delivery and click is followed by that call. The bar eases towards each value on its own
 * timer, so its fill is measured from a snapshot and polled with runUntil. The final tests call
 * the look and feel directly to check how it draws the bar and which characters its faces can
 * draw.
 */
#include "support/MessageLoop.h"
#include "gui/UpdaterControls.h"
#include "support/RecordingEndpoint.h"
#include "view/Updater.h"
#include "view/UpdaterLookAndFeel.h"
#include "view/WindowLayout.h"

#include <gtest/gtest.h>

#include <vector>

using message::MessageCode;
using testing_support::handleQueuedMessages;
using testing_support::runUntil;

namespace
{
// The panel's size inside the fixed main window.
constexpr int panelWidth = 642;
constexpr int panelHeight = 236;

// What a user can read off the panel, apart from the bar.
struct PanelText
{
    juce::String info;
    juce::String device;
    juce::String status;
    // Taken from the update button's enabled state rather than from any text, so one comparison
    // covers both what the panel says and whether it can be pressed.
    bool updateEnabled;

    // Compares all four fields, so one EXPECT_EQ checks the whole visible state and a case table
    // can list the expected panel as a brace list in field order.
    bool operator== (const PanelText& other) const
    {
        return info == other.info && device == other.device && status == other.status && updateEnabled == other.updateEnabled;
    }
};

// googletest finds PrintTo through argument-dependent lookup in the same namespace as PanelText,
// so a failed comparison prints the three texts and the button state rather than raw bytes.
void PrintTo (const PanelText& text, std::ostream* os)
{
    *os << "{ \"" << text.info << "\", \"" << text.device << "\", \"" << text.status << "\", "
        << (text.updateEnabled ? "enabled" : "disabled") << " }";
}

// The info line before any ProductInfoResponse arrives; the product response replaces it as a
// whole.
const juce::String initialInfo ("This software updater will update your Firmware");
// The search for the pedal runs while the panel is first drawn.
const juce::String searching (juce::CharPointer_UTF8 ("Device: Searching\xe2\x80\xa6"));
// The state right after construction: the search is under way, the status line is empty and the
// update button is disabled. Tests that expect a message to change nothing compare against it.
const PanelText atConstruction { initialInfo, searching, "", false };

// How much of the bar's width, read along a row below its text, is drawn in
// something other than the bar's white background (the fill is a pale blue).
double filledFraction (const juce::Image& bar)
{
    // Five pixels above the bottom edge lies below the percentage text drawn over the bar, so the
    // text's pixels are not counted as fill. On the 30-pixel-high bar this is row 25.
    const auto row = bar.getHeight() - 5;
    int filled = 0;
    for (int x = 0; x < bar.getWidth(); ++x)
        if (bar.getPixelAt (x, row).getRed() < 0xf0)
            ++filled;
    // For example, 264 of the bar's 528 pixels filled gives 0.5.
    return static_cast<double> (filled) / bar.getWidth();
}

struct UpdaterFixture : ::testing::Test
{
    // Sizing the panel runs its layout; the bounds test depends on this exact main-window width.
    UpdaterFixture()
    {
        panel.setSize (panelWidth, panelHeight);
        panel.setVisible (true);
    }

    void deliver (message::BaseMessage* m)
    {
        // The post takes effect only when the queue is handled. A fatal ASSERT inside this helper
        // returns from the helper, not from the calling test, so the test keeps running after a
        // failed delivery.
        panel.post (m);
        ASSERT_TRUE (handleQueuedMessages (1));
    }

    PanelText text() const
    {
        return { controls.infoLabel.getText(), controls.deviceLabel.getText(), controls.statusLabel.getText(), controls.updateButton.isEnabled() };
    }

    // Renders the bar alone at its own size, which is the image filledFraction reads.
    juce::Image barImage() { return controls.progressBar.createComponentSnapshot (controls.progressBar.getLocalBounds()); }

    // The bar eases towards a new value on its own timer.
    bool barSettlesAt (double fraction, double tolerance = 0.03)
    {
        // runUntil keeps polling the condition, so the bar's easing can finish. The default
        // tolerance of 0.03 allows about 16 of the bar's 528 pixels.
        return runUntil ([&] { return std::abs (filledFraction (barImage()) - fraction) < tolerance; });
    }

    void click (juce::Button& button)
    {
        // triggerClick delivers the click through the message queue, so the queue is handled
        // before the test looks at what the click did.
        button.triggerClick();
        ASSERT_TRUE (handleQueuedMessages (1));
    }

    // Declared before the panel, because members are built in declaration order and the panel is
    // given this controller's address.
    testing_support::RecordingController controller;
    view::Updater panel { &controller };
    // Built last, because it reads the controls of the panel that has just been built.
    testing_support::UpdaterControls controls { panel };
};

using Codes = std::vector<MessageCode>;
using MessageFactory = std::function<message::BaseMessage*()>;
} // namespace

TEST_F (UpdaterFixture, ControlsHaveTheirBoundsAtTheMainWindowsWidth)
{
    // The component is held by reference, so each check reads the live bounds of that control.
    struct Case
    {
        const char* control;
        juce::Component& component;
        juce::Rectangle<int> bounds;
    };
    // At 642 pixels wide with 10-pixel margins, full-width lines are 622 wide. The buttons sit at
    // 538, which is 642 minus 10 minus 94. The bar spans 10 to 538, and its caption sits directly
    // on top of it, from 141 to 165. The help button overlaps the top of the info label.
    const Case cases[] = {
        { "infoLabel", controls.infoLabel, { 10, 15, 622, 50 } },
        { "helpButton", controls.helpButton, { 538, 2, 94, 30 } },
        { "deviceLabel", controls.deviceLabel, { 10, 65, 622, 30 } },
        { "statusLabel", controls.statusLabel, { 10, 95, 622, 30 } },
        { "updateButton", controls.updateButton, { 538, 165, 94, 30 } },
        { "progressBar", controls.progressBar, { 10, 165, 528, 30 } },
        { "progressLabel", controls.progressLabel, { 10, 141, 528, 24 } },
    };

    for (const auto& c : cases)
    {
        // The control's name is streamed into the failure message so that a failing row can be
        // identified.
        EXPECT_EQ (c.component.getBounds(), c.bounds) << c.control;
        EXPECT_TRUE (c.component.isVisible()) << c.control;
    }
}

// The tests that drive the window with real X input find the controls by
// the layout that zorvy-window-layout writes out.
TEST_F (UpdaterFixture, PutsItsControlsWhereTheWindowLayoutSays)
{
    // The check runs at two widths so that a fixed layout would fail it: the component layout must
    // follow the width just as WindowLayout computes it from the width alone.
    for (const auto width : { panelWidth, 500 })
    {
        panel.setSize (width, panelHeight);
        const view::WindowLayout layout (width);

        EXPECT_EQ (controls.infoLabel.getBounds(), layout.productLine) << width;
        EXPECT_EQ (controls.helpButton.getBounds(), layout.helpButton) << width;
        EXPECT_EQ (controls.deviceLabel.getBounds(), layout.deviceLine) << width;
        // The device choice is placed even though it stays hidden until several pedals are listed.
        EXPECT_EQ (controls.deviceChoice.getBounds(), layout.deviceChoice) << width;
        EXPECT_EQ (controls.statusLabel.getBounds(), layout.statusLine) << width;
        EXPECT_EQ (controls.updateButton.getBounds(), layout.updateButton) << width;
        EXPECT_EQ (controls.progressBar.getBounds(), layout.progressBar) << width;
    }
}

TEST_F (UpdaterFixture, CaptionFollowsTheBarAtAnyWidth)
{
    // At 500 pixels the bar narrows to 500 − 10 − 94 − 10 = 386, and its caption narrows with it.
    panel.setSize (500, panelHeight);

    EXPECT_EQ (controls.progressBar.getBounds(), juce::Rectangle<int> (10, 165, 386, 30));
    EXPECT_EQ (controls.progressLabel.getBounds(), juce::Rectangle<int> (10, 141, 386, 24));
    // The update button starts exactly where the bar ends, so at any width the two form one row.
    EXPECT_EQ (controls.updateButton.getX(), controls.progressBar.getRight());
}

TEST_F (UpdaterFixture, ControlsCarryTheirTextsAndTooltips)
{
    // The panel's texts as they are right after construction, together with the fixed captions and
    // tooltips.
    EXPECT_EQ (text(), atConstruction);
    EXPECT_EQ (controls.progressLabel.getText(), "Update progress:");
    EXPECT_EQ (controls.updateButton.getButtonText(), "update");
    EXPECT_EQ (controls.updateButton.getTooltip(), "click here to update the product");
    EXPECT_EQ (controls.helpButton.getButtonText(), "Help");
    EXPECT_EQ (controls.helpButton.getTooltip(), "click here to get help");
    EXPECT_TRUE (controls.helpButton.isEnabled());
}

TEST_F (UpdaterFixture, BarAndUpdateButtonFormOneRow)
{
    // The update button is joined on its left to the bar; the help button stands alone.
    EXPECT_TRUE (controls.updateButton.isConnectedOnLeft());
    EXPECT_FALSE (controls.updateButton.isConnectedOnRight());
    EXPECT_FALSE (controls.helpButton.isConnectedOnLeft() || controls.helpButton.isConnectedOnRight());
    // filledFraction counts non-white pixels, so the bar's background must be white for its
    // readings to mean anything.
    EXPECT_EQ (controls.progressBar.findColour (juce::ProgressBar::backgroundColourId), juce::Colours::white);
    EXPECT_EQ (filledFraction (barImage()), 0.0);
}

TEST_F (UpdaterFixture, HelpButtonLiesAboveTheProductLineAndTakesItsClicks)
{
    // The help button's centre also lies inside the info label, because the two overlap.
    const auto insideBoth = controls.helpButton.getBounds().getCentre();
    ASSERT_TRUE (controls.infoLabel.getBounds().contains (insideBoth));

    // The panel resolves that point to the help button, so the button lies above the label in the
    // z-order and receives the clicks there.
    EXPECT_EQ (panel.getComponentAt (insideBoth), &controls.helpButton);
}

TEST_F (UpdaterFixture, EachMessageChangesOnlyWhatItNames)
{
    // A product text that differs from initialInfo, so the first case shows the info line being
    // replaced.
    const juce::String productInfo ("This software updater will update your Zorvy firmware to version 1.2.00 - R1162");
    struct Case
    {
        const char* what;
        std::vector<MessageFactory> before;
        MessageFactory message;
        PanelText expected;
    };
    // Read from the cases: a found name counts as boot mode when it contains "boot" as one run of
    // letters in any letter case. Any other name adds the notice that the device is not in boot
    // mode. A later name in boot mode clears that notice to a blank status. Losing the pedal keeps
    // the status. The time left of a running update, or a verdict followed by UpdateStatus(0),
    // stays when a normal-mode pedal is found, until an empty text starts a new update.
    const Case cases[] = {
        { "product information", {}, [&] { return new message::ProductInfoResponse (productInfo); }, { productInfo, searching, "", false } },
        { "enable", {}, [] { return new message::UpdateButtonEnable(); }, { initialInfo, searching, "", true } },
        { "disable again", { [] { return new message::UpdateButtonEnable(); } }, [] { return new message::UpdateButtonDisable(); }, atConstruction },
        { "empty status keeps its blank", {}, [] { return new message::TextMessage (""); }, { initialInfo, searching, "Status: ", false } },
        { "verdict", {}, [] { return new message::TextMessage ("Firmware upgrade successful"); }, { initialInfo, searching, "Status: Firmware upgrade successful", false } },
        { "no pedal", {}, [] { return new message::DeviceNotFound(); }, { initialInfo, "Device: Not found", "", false } },
        { "boot name", {}, [] { return new message::DeviceFound ("Zorvy boot"); }, { initialInfo, "Device: Zorvy boot", "", false } },
        { "boot in capitals", {}, [] { return new message::DeviceFound ("ZORVY BOOT"); }, { initialInfo, "Device: ZORVY BOOT", "", false } },
        { "boot in mixed case", { [] { return new message::TextMessage ("earlier"); } }, [] { return new message::DeviceFound ("Zorvy bOoTloader"); },
          { initialInfo, "Device: Zorvy bOoTloader", "Status: earlier", false } },
        { "not in boot mode", {}, [] { return new message::DeviceFound ("Zorvy"); }, { initialInfo, "Device: Zorvy", "Status: Device is not in boot mode", false } },
        { "boot letters apart", {}, [] { return new message::DeviceFound ("Zorvy bo ot"); }, { initialInfo, "Device: Zorvy bo ot", "Status: Device is not in boot mode", false } },
        { "pedal lost keeps the status", { [] { return new message::DeviceFound ("Zorvy"); } }, [] { return new message::DeviceNotFound(); },
          { initialInfo, "Device: Not found", "Status: Device is not in boot mode", false } },
        { "a pedal in boot mode after one in normal mode: not told it is not", { [] { return new message::DeviceFound ("Zorvy"); } },
          [] { return new message::DeviceFound ("Zorvy boot 2"); }, { initialInfo, "Device: Zorvy boot 2", "Status: ", false } },
        { "the same, after the pedal was lost", { [] { return new message::DeviceFound ("Zorvy"); }, [] { return new message::DeviceNotFound(); } },
          [] { return new message::DeviceFound ("Zorvy boot"); }, { initialInfo, "Device: Zorvy boot", "Status: ", false } },
        { "progress changes no text", {}, [] { return new message::ProgressUpdate (0.5); }, atConstruction },
        { "sending", {}, [] { return new message::UpdateUnderWay (message::UpdateUnderWay::Part::sending, 38); },
          { initialInfo, searching, "Status: Updating: keep the pedal connected. 38 s left", false } },
        { "restarting", {}, [] { return new message::UpdateUnderWay (message::UpdateUnderWay::Part::restarting, 3); },
          { initialInfo, searching, "Status: The pedal is restarting: keep it connected. 3 s left", false } },
        // The updated pedal comes back in normal mode, as it should.
        { "normal mode during an update: the time left stays",
          { [] { return new message::UpdateUnderWay (message::UpdateUnderWay::Part::restarting, 3); } },
          [] { return new message::DeviceFound ("Zorvy"); },
          { initialInfo, "Device: Zorvy", "Status: The pedal is restarting: keep it connected. 3 s left", false } },
        { "normal mode after the verdict: the verdict stays",
          { [] { return new message::TextMessage ("Firmware upgrade successful"); }, [] { return new message::UpdateStatus (0); } },
          [] { return new message::DeviceFound ("Zorvy"); }, { initialInfo, "Device: Zorvy", "Status: Firmware upgrade successful", false } },
        { "normal mode once a new update was asked for",
          { [] { return new message::TextMessage ("Firmware upgrade successful"); }, [] { return new message::UpdateStatus (0); },
            [] { return new message::TextMessage (""); } },
          [] { return new message::DeviceFound ("Zorvy"); }, { initialInfo, "Device: Zorvy", "Status: Device is not in boot mode", false } },
    };

    for (const auto& c : cases)
    {
        // Each case gets its own controller, panel and controls, so no state from earlier cases
        // leaks into its expectations.
        testing_support::RecordingController freshController;
        view::Updater freshPanel (&freshController);
        testing_support::UpdaterControls freshControls (freshPanel);
        for (const auto& make : c.before)
            freshPanel.post (make());
        freshPanel.post (c.message());
        ASSERT_TRUE (handleQueuedMessages (1));

        const PanelText shown { freshControls.infoLabel.getText(), freshControls.deviceLabel.getText(), freshControls.statusLabel.getText(),
                                freshControls.updateButton.isEnabled() };
        // The case's description is streamed into the message, because every case runs inside this
        // one test.
        EXPECT_EQ (shown, c.expected) << c.what;
        EXPECT_TRUE (freshControls.helpButton.isEnabled()) << c.what;
        // None of these messages leads the panel to send anything back to the controller.
        EXPECT_TRUE (freshController.received.empty()) << c.what;
    }
}

// One pedal is shown by name, as it always was; several as a choice of
// their names and modes, with the one the link took selected. Choosing
// another asks for it; from the press of the update button to the verdict
// the choice is closed.
TEST_F (UpdaterFixture, SeveralPedalsAreOfferedAsAChoice)
{
    // Collects the choice's entries in order, as the user would see them in the list.
    const auto items = [this] {
        juce::StringArray shown;
        for (int i = 0; i < controls.deviceChoice.getNumItems(); ++i)
            shown.add (controls.deviceChoice.getItemText (i));
        return shown;
    };

    // With a single pedal listed, the choice stays hidden and the label shows the pedal's name, as
    // before.
    deliver (new message::DeviceList ({ "Zorvy boot" }));
    deliver (new message::DeviceFound ("Zorvy boot"));
    EXPECT_FALSE (controls.deviceChoice.isVisible());
    EXPECT_EQ (controls.deviceLabel.getText(), "Device: Zorvy boot");

    // Once two pedals are listed, the choice appears inside the device line's bounds. The label
    // shrinks to "Device:", and each entry names its pedal and its mode.
    deliver (new message::DeviceList ({ "Zorvy", "Zorvy boot 2" }));
    deliver (new message::DeviceFound ("Zorvy"));
    ASSERT_TRUE (controls.deviceChoice.isVisible());
    EXPECT_EQ (controls.deviceLabel.getText(), "Device:");
    EXPECT_EQ (items(), juce::StringArray ("Zorvy (normal mode)", "Zorvy boot 2 (boot mode)"));
    // The entry that is selected follows the DeviceFound message, that is, the pedal the link
    // took.
    EXPECT_EQ (controls.deviceChoice.getText(), "Zorvy (normal mode)");
    EXPECT_EQ (controls.statusLabel.getText(), "Status: Device is not in boot mode");
    EXPECT_TRUE (controls.deviceLabel.getBounds().contains (controls.deviceChoice.getBounds()));
    // Selecting the found pedal from the panel's own side must not be reported to the controller
    // as if the user had made a choice.
    EXPECT_TRUE (controller.received.empty()) << "showing the pedal found is no choice";

    // A choice made through the combo box is reported through the queue. The controller then
    // receives a DeviceSelection carrying the bare name, without the mode suffix.
    controls.deviceChoice.setSelectedItemIndex (1);
    ASSERT_TRUE (handleQueuedMessages (1));
    ASSERT_EQ (controller.codes(), Codes { MessageCode::deviceSelection });
    EXPECT_EQ (static_cast<const message::DeviceSelection&> (*controller.received.back()).deviceName, "Zorvy boot 2");

    deliver (new message::DeviceFound ("Zorvy boot 2"));
    deliver (new message::UpdateButtonEnable());
    // From the press of the update button until UpdateStatus(0), the choice is disabled so that
    // the pedal cannot be switched in the middle of an update.
    click (controls.updateButton);
    EXPECT_FALSE (controls.deviceChoice.isEnabled());
    deliver (new message::UpdateStatus (0));
    EXPECT_TRUE (controls.deviceChoice.isEnabled());

    // An empty list hides the choice again, and the lost pedal is reported in the label.
    deliver (new message::DeviceList ({}));
    deliver (new message::DeviceNotFound());
    EXPECT_FALSE (controls.deviceChoice.isVisible());
    EXPECT_EQ (controls.deviceLabel.getText(), "Device: Not found");
}

// A search after the verdict finds the updated pedal in normal mode, as it
// should be: the verdict stays. Choosing another pedal ends it, and the
// chosen pedal's mode takes the status line.
TEST (UpdaterVerdict, StaysUntilTheUserChoosesAnotherPedal)
{
    struct Case
    {
        const char* chosen;
        juce::String status;
    };
    // A choice in normal mode brings back the notice that the pedal is not in boot mode. A choice
    // in boot mode leaves the status blank.
    const Case cases[] = {
        { "Zorvy 2", "Status: Device is not in boot mode" },
        { "Zorvy boot 3", "Status: " },
    };
    // The list's order is also the order of the choice's entries, so indexOf on this list gives
    // the index to select.
    const juce::StringArray pedals { "Zorvy", "Zorvy 2", "Zorvy boot 3" };

    for (const auto& c : cases)
    {
        testing_support::RecordingController controller;
        view::Updater panel (&controller);
        testing_support::UpdaterControls controls (panel);
        // Returns the result of handling rather than asserting, so that the ASSERT_TRUE at each
        // call site ends the whole test when it fails.
        const auto deliver = [&panel] (message::BaseMessage* m) {
            panel.post (m);
            return handleQueuedMessages (1);
        };

        ASSERT_TRUE (deliver (new message::TextMessage ("Firmware upgrade successful")));
        ASSERT_TRUE (deliver (new message::UpdateStatus (0)));
        ASSERT_TRUE (deliver (new message::DeviceList (pedals)));
        ASSERT_TRUE (deliver (new message::DeviceFound ("Zorvy")));
        // The search after the verdict finds the same pedal in normal mode, and the verdict still
        // shows.
        EXPECT_EQ (controls.statusLabel.getText(), "Status: Firmware upgrade successful") << c.chosen;

        controls.deviceChoice.setSelectedItemIndex (pedals.indexOf (c.chosen));
        ASSERT_TRUE (handleQueuedMessages (1));
        ASSERT_EQ (controller.codes(), Codes { MessageCode::deviceSelection }) << c.chosen;
        // Stands in for the link's answer to the selection, which is the moment the chosen pedal's
        // mode takes over the status line.
        ASSERT_TRUE (deliver (new message::DeviceFound (c.chosen)));
        EXPECT_EQ (controls.statusLabel.getText(), c.status) << c.chosen;
    }
}

// The time left is drawn lighter than a verdict or a notice, so that a
// glance tells a running update from its result.
TEST_F (UpdaterFixture, TimeLeftIsLighterThanTheVerdictThatReplacesIt)
{
    // Reads the colour the status label currently draws its text in.
    const auto textColour = [this] { return controls.statusLabel.findColour (juce::Label::textColourId); };
    // Captured before any update runs, which is the colour a verdict is expected to return to.
    const auto verdictColour = textColour();

    deliver (new message::UpdateUnderWay (message::UpdateUnderWay::Part::sending, 38));
    // The time left must be lighter than the verdict (brightness above 0.3) yet still dark enough
    // to read (below 0.5).
    EXPECT_GT (textColour().getPerceivedBrightness(), 0.3f) << "grey, not the verdict's dark";
    EXPECT_LT (textColour().getPerceivedBrightness(), 0.5f) << "still easy to read";

    deliver (new message::TextMessage ("Firmware upgrade successful"));
    // The verdict restores exactly the colour the label had before the update.
    EXPECT_EQ (textColour(), verdictColour);
    EXPECT_LT (verdictColour.getPerceivedBrightness(), 0.3f);
}

TEST_F (UpdaterFixture, IgnoresMessagesMeantForOthers)
{
    // Messages that other parts handle. UpdateStatus(1) belongs here too: a non-zero status
    // changes nothing the panel shows.
    const MessageFactory others[] = {
        [] { return new message::HelpRequest(); },
        [] { return new message::HelpResponse ("help"); },
        [] { return new message::CloseRequest(); },
        [] { return new message::UpdateRequest(); },
        [] { return new message::ProductInfoRequest(); },
        [] { return new message::NextPackageRequest(); },
        [] { return new message::NextPackageResponse (0, 371, {}); },
        [] { return new message::ModelIdRequest(); },
        [] { return new message::ModelIdResponse (0x1b); },
        [] { return new message::SVNUpdate (1162, 2); },
        [] { return new message::SVNNumberRequest(); },
        [] { return new message::UpdateStatus (1); },
    };

    // Each message is delivered and handled on its own, so a reaction to any one of them would
    // show in the checks below.
    for (const auto& make : others)
        deliver (make());

    EXPECT_EQ (text(), atConstruction);
    EXPECT_EQ (filledFraction (barImage()), 0.0);
    EXPECT_TRUE (controller.received.empty());
}

TEST_F (UpdaterFixture, ProgressFillsTheBarAndATextLeavesItAlone)
{
    deliver (new message::ProgressUpdate (0.5));
    // The bar eases towards half full rather than jumping there, so the test waits for it to
    // settle.
    EXPECT_TRUE (barSettlesAt (0.5));

    deliver (new message::TextMessage ("Firmware upgrade successful"));
    // A verdict text changes the status line but leaves the bar where it was.
    EXPECT_TRUE (barSettlesAt (0.5));
}

TEST_F (UpdaterFixture, UpdateButtonEmptiesTheBarAndAsksForAnUpdateEveryTime)
{
    deliver (new message::UpdateButtonEnable());
    // Two rounds: the first fills the bar to 0.5 and the second to 1.0. Each click must empty it
    // again and send one more update request, giving one code after the first round and two after
    // the second.
    for (int update = 0; update < 2; ++update)
    {
        deliver (new message::ProgressUpdate (update == 0 ? 0.5 : 1.0));
        ASSERT_TRUE (barSettlesAt (update == 0 ? 0.5 : 1.0, 0.05));

        click (controls.updateButton);

        // A tolerance of 0.001 is less than one of the bar's 528 pixels, so the bar must be
        // completely empty.
        EXPECT_TRUE (barSettlesAt (0.0, 0.001)) << update;
        // A vector of update + 1 copies of updateRequest: every click asks again, with none
        // merged.
        EXPECT_EQ (controller.codes(), Codes (static_cast<size_t> (update + 1), MessageCode::updateRequest));
        // The Controller, not the panel, disables the button.
        EXPECT_TRUE (controls.updateButton.isEnabled());
    }
}

// The help text says to press the button "when it turns green".
TEST_F (UpdaterFixture, EnabledUpdateButtonIsGreenAndDisabledLooksAsBefore)
{
    // Samples a pixel one eighth of the way across at half height, to the left of the centred
    // caption. On the 94 × 30 button that is pixel (11, 15).
    const auto centreColour = [] (juce::Component& button)
    {
        const auto image = button.createComponentSnapshot (button.getLocalBounds());
        return image.getPixelAt (image.getWidth() / 8, image.getHeight() / 2);
    };
    // A colour counts as green when its green component exceeds both red and blue by more than 40.
    const auto isGreen = [] (juce::Colour c) { return c.getGreen() > c.getRed() + 40 && c.getGreen() > c.getBlue() + 40; };

    EXPECT_FALSE (isGreen (centreColour (controls.updateButton))) << "disabled at construction, while the search runs";
    deliver (new message::UpdateButtonEnable());
    EXPECT_TRUE (isGreen (centreColour (controls.updateButton)));

    deliver (new message::UpdateButtonDisable());
    const auto disabled = centreColour (controls.updateButton);
    EXPECT_FALSE (isGreen (disabled));
    // The same look as a button that never was green, disabled.
    juce::TextButton plain ("update");
    plain.setConnectedEdges (juce::Button::ConnectedOnLeft);
    plain.setBounds (controls.updateButton.getBounds());
    plain.setEnabled (false);
    EXPECT_EQ (centreColour (plain), disabled);

    deliver (new message::UpdateButtonEnable());
    const auto enabled = centreColour (controls.updateButton);
    EXPECT_TRUE (isGreen (enabled));
    // Black text on it stays readable: the green is light.
    EXPECT_GT (enabled.getPerceivedBrightness(), 0.5f);
}

TEST_F (UpdaterFixture, HelpButtonAsksForHelpAndNothingElse)
{
    // A help click sends exactly one helpRequest and leaves every text as it was.
    click (controls.helpButton);

    EXPECT_EQ (controller.codes(), Codes ({ MessageCode::helpRequest }));
    EXPECT_EQ (text(), atConstruction);
}

TEST_F (UpdaterFixture, DisabledUpdateButtonCannotBeClickedButHelpCan)
{
    // The test expects the click on the disabled update button to send nothing, while the help
    // button still reaches the controller.
    deliver (new message::UpdateButtonDisable());

    click (controls.updateButton);
    click (controls.helpButton);

    EXPECT_EQ (controller.codes(), Codes ({ MessageCode::helpRequest }));
}

TEST_F (UpdaterFixture, AnotherButtonDoesNothing)
{
    juce::TextButton stranger ("stranger");
    // Calls the listener directly with a button the panel does not own; the panel must ignore it
    // and send nothing.
    panel.buttonClicked (&stranger);
    ASSERT_TRUE (handleQueuedMessages (1));

    EXPECT_TRUE (controller.received.empty());
}

TEST_F (UpdaterFixture, FinishedUpdateShowsAFullBarWithItsPercentage)
{
    deliver (new message::ProgressUpdate (1.0));

    // A tolerance of 0.02 still requires the fill to reach nearly the full width.
    EXPECT_TRUE (barSettlesAt (1.0, 0.02));
}

namespace
{
// Draws straight through the given look into an image the size of the bar at the main window's
// width, 528 × 30. The throwaway ProgressBar only supplies colours, with the same white background
// as the panel's bar. Its bound double is declared first, so it outlives the bar.
juce::Image drawBar (juce::LookAndFeel& lookAndFeel, double progress, const juce::String& text)
{
    double boundValue = 0.0;
    juce::ProgressBar bar (boundValue);
    bar.setColour (juce::ProgressBar::backgroundColourId, juce::Colours::white);

    // The final argument clears the image, so the pixels outside the bar's drawing are transparent
    // and the same in every image.
    juce::Image image (juce::Image::ARGB, 528, 30, true);
    juce::Graphics g (image);
    lookAndFeel.drawProgressBar (g, bar, image.getWidth(), image.getHeight(), progress, text);
    return image;
}

// Compares every pixel of both images. It reads b at a's size, so both must be the same size, as
// every drawBar image is.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST (UpdaterLookAndFeel, DrawsOneAndAboveAsAFullBarWithOneHundredPercent)
{
    view::UpdaterLookAndFeel lookAndFeel;
    const auto finished = drawBar (lookAndFeel, 1.0, "100%");

    // More than 98% of the row is filled, which makes the finished bar visibly full.
    EXPECT_GT (filledFraction (finished), 0.98);
    // Above 1.0 the bar offers no text; the same picture shows all the same.
    EXPECT_TRUE (samePixels (drawBar (lookAndFeel, 1.5, ""), finished));
    // At 1.0 any other text is still drawn as given, so the picture differs from the one showing
    // "100%".
    EXPECT_FALSE (samePixels (drawBar (lookAndFeel, 1.0, "done"), finished));
}

TEST (UpdaterLookAndFeel, DrawsEverythingBelowOneAsVersionThreeDoes)
{
    view::UpdaterLookAndFeel lookAndFeel;
    juce::LookAndFeel_V3 versionThree;

    for (const auto progress : { 0.0, 0.3, 0.999 })
    {
        // For example 0.3 gives "30%", and 0.999 rounds to "100%" while still being drawn as a bar
        // below one.
        const auto text = juce::String (juce::roundToInt (progress * 100)) + "%";
        EXPECT_TRUE (samePixels (drawBar (lookAndFeel, progress, text), drawBar (versionThree, progress, text))) << progress;
    }
}

namespace
{
// The outline of each character of `text` in `font`, as drawn.
std::vector<juce::Path> outlinesOf (const juce::Font& font, const juce::String& text)
{
    // Each character gets its own glyph arrangement and path, so an empty outline shows exactly
    // which character drew nothing.
    std::vector<juce::Path> outlines;
    for (const auto character : text)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, juce::String::charToString (character), 0.0f, 0.0f);
        // emplace_back returns the new path, so the glyphs are written straight into the vector's
        // last element.
        glyphs.createPath (outlines.emplace_back());
    }
    return outlines;
}

// The 94 characters from '!' to '~'; the space is left out because it has no outline to check.
juce::String printableAscii()
{
    juce::String text;
    for (juce::juce_wchar character = '!'; character <= '~'; ++character)
        text += juce::String::charToString (character);
    return text;
}
} // namespace

// The look draws text in faces cut down to European characters. Every one of
// them must be drawn, and anything beyond them as a box, not as nothing.
TEST (UpdaterLookAndFeel, DrawsEveryCharacterOfItsOwnFacesAndABoxBeyondThem)
{
    view::UpdaterLookAndFeel lookAndFeel;
    // Font lookups go through the default look and feel, so installing it makes the fonts below
    // use its faces. It is reset to nullptr at the end.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    // A regular and a bold font at the same height, so each case is checked in both faces.
    const juce::Font fonts[] = { juce::Font (15.0f), juce::Font (15.0f, juce::Font::bold) };

    const struct
    {
        const char* what;
        juce::String text;
    } cases[] = {
        { "printable ASCII", printableAscii() },
        { "the search's ellipsis", juce::CharPointer_UTF8 ("\xe2\x80\xa6") },
        { "Western European letters", juce::CharPointer_UTF8 ("\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\xa9\xc3\xb1\xc3\x85\xc3\x98") },
        { "Central European letters", juce::CharPointer_UTF8 ("\xc5\x81\xc5\xbc\xc4\x8c\xc5\x91") },
        { "Cyrillic", juce::CharPointer_UTF8 ("\xd0\x9f\xd0\xb5\xd0\xb4\xd0\xb0\xd0\xbb\xd1\x8c") },
        { "Greek", juce::CharPointer_UTF8 ("\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1") },
        { "Japanese, beyond the faces", juce::CharPointer_UTF8 ("\xe6\x97\xa5\xe6\x9c\xac") },
    };

    for (const auto& font : fonts)
        for (const auto& textCase : cases)
        {
            const auto outlines = outlinesOf (font, textCase.text);
            // Every character must have a non-empty outline; for the last case that outline is the
            // box.
            for (size_t i = 0; i < outlines.size(); ++i)
                EXPECT_FALSE (outlines[i].isEmpty()) << textCase.what << ", character " << i << (font.isBold() ? ", bold" : "");
        }

    const auto width = [] (const juce::Font& font) { return font.getStringWidthFloat ("Device: Searching"); };
    // If bold only fell back to the regular face, the widths would be equal.
    EXPECT_GT (width (fonts[1]), width (fonts[0])) << "the bold face is not bold";

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

TEST (UpdaterLookAndFeel, IsTheProgramsDefaultWhileThePanelExists)
{
    // Declared outside the inner scope, so the controller outlives the panel that points to it.
    testing_support::RecordingController controller;
    {
        // Constructing the panel installs its look as the program's default.
        view::Updater panel (&controller);
        auto& installed = juce::LookAndFeel::getDefaultLookAndFeel();

        EXPECT_NE (dynamic_cast<view::UpdaterLookAndFeel*> (&installed), nullptr);
        // A temporary accessor on the panel confirms that the controls really draw with the
        // installed look.
        EXPECT_EQ (&testing_support::UpdaterControls (panel).statusLabel.getLookAndFeel(), &installed);
    }

    // Gone with the panel: the framework falls back to a look of its own.
    EXPECT_EQ (dynamic_cast<view::UpdaterLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}
