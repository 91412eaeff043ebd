/*
 * Tests the program's main window: a fixed 650 by 270 frame with only a close button, holding the
 * updater panel, and what becomes of each message posted to it. Messages the window does not take
 * go on to the panel, a help response opens one help window, and a close attempt posts a
 * CloseRequest with a reason to a recording controller while the window stays up. When the
 * controller asks for confirmation, a modal CloseQuestion appears, and each way of answering it is
 * checked. Most tests post and then pump the message loop; the window-manager fixture drives real
 * X input through xdotool and wmctrl.
 */
#include "support/MessageLoop.h"
#include "gui/WindowAtoms.h"
#include "gui/UpdaterControls.h"
#include "gui/WindowFrame.h"
#include "gui/X11Tools.h"
#include "support/RecordingEndpoint.h"
#include "view/CloseQuestion.h"
#include "view/HelpWindow.h"
#include "view/MainUI.h"
#include "view/WindowLayout.h"

#include <gtest/gtest.h>

using message::MessageCode;
using CloseReason = message::CloseRequest::Reason;
using testing_support::handleQueuedMessages;
using testing_support::runUntil;
using testing_support::runX11Tool;

namespace
{
// The window's outer size; a border of 4 at the sides and bottom and 30 at the top leaves the
// panel 650 − 8 = 642 by 270 − 34 = 236.
constexpr int windowWidth = 650;
constexpr int windowHeight = 270;

// Every top-level HelpWindow, shown or hidden, so that a test can count them and see one replaced.
std::vector<view::HelpWindow*> helpWindows()
{
    std::vector<view::HelpWindow*> found;
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* help = dynamic_cast<view::HelpWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            found.push_back (help);
    return found;
}

// The first top-level CloseQuestion, or null when there is none.
view::CloseQuestion* closeQuestion()
{
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* question = dynamic_cast<view::CloseQuestion*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            return question;
    return nullptr;
}

// Counted separately, so that a test can show a second request opens no second question.
int closeQuestions()
{
    int count = 0;
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (dynamic_cast<view::CloseQuestion*> (juce::TopLevelWindow::getTopLevelWindow (i)) != nullptr)
            ++count;
    return count;
}

// Looks only at direct children and matches the label exactly; it throws because a reference
// cannot be null.
juce::TextButton& buttonOf (juce::Component& question, const juce::String& text)
{
    for (auto* child : question.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
            return *button;
    throw std::logic_error ("no button " + text.toStdString());
}

// As the framework hands on a key: to the component with the focus, and up
// through its parents until one takes it.
void pressOnFocusedComponent (int keyCode)
{
    // Starts at the focused component, so nothing is pressed when no component has the focus.
    for (auto* target = juce::Component::getCurrentlyFocusedComponent(); target != nullptr; target = target->getParentComponent())
        if (target->keyPressed (juce::KeyPress (keyCode)))
            return;
    // Reached when nothing has the focus or every component up the chain returned false.
    ADD_FAILURE() << "no component took the key";
}

juce::String helpTextOf (view::HelpWindow& help)
{
    // The text box is taken to be the content component's first child; anything else gives marker
    // text, so the comparison fails with a readable value.
    auto* editor = dynamic_cast<juce::TextEditor*> (help.getContentComponent()->getChildComponent (0));
    return editor != nullptr ? editor->getText() : juce::String ("<no text box>");
}

struct MainUIFixture : ::testing::Test
{
    // Counts only closeRequest codes among everything the controller received.
    size_t closeRequests() const
    {
        const auto codes = controller.codes();
        return static_cast<size_t> (std::count (codes.begin(), codes.end(), MessageCode::closeRequest));
    }

    // Why each CloseRequest posted so far asked to close.
    std::vector<CloseReason> closeRequestReasons() const
    {
        std::vector<CloseReason> reasons;
        // The static_cast relies on the code check just before it.
        for (const auto& m : controller.received)
            if (m->getCode() == MessageCode::closeRequest)
                reasons.push_back (static_cast<const message::CloseRequest&> (*m).reason);
        return reasons;
    }

    // The Controller's request to the view: an update is running, ask.
    void askToClose()
    {
        // Posting and one pump may not be enough for the question to be shown, so it waits for the
        // question itself.
        deliver (new message::CloseConfirmationRequest());
        ASSERT_TRUE (runUntil ([] { return closeQuestion() != nullptr && closeQuestion()->isShowing(); }));
    }

    // Pumps the queue after posting, so the message's effects can be checked once this returns.
    void deliver (message::BaseMessage* m)
    {
        window.post (m);
        ASSERT_TRUE (handleQueuedMessages());
    }

    // Declared before the window, which takes its address, because members are built in
    // declaration order.
    testing_support::RecordingController controller;
    view::MainUI window { &controller };
    // Reads the panel's controls inside the window's content component, so the window must already
    // exist.
    testing_support::UpdaterControls panel { *window.getContentComponent() };
};

// The same window, with a window manager running on the display, so that a
// close or resize request is a real one.
struct MainUIWithWindowManager : MainUIFixture
{
    // Skips when no window manager runs. Otherwise it waits until the window is on screen,
    // managed, placed where it draws and active, so that each test starts from a settled window.
    void SetUp() override
    {
        if (! testing_support::windowManagerRuns())
            GTEST_SKIP() << "needs a window manager (run through tests/gui/with-window-manager)";
        ASSERT_TRUE (testing_support::waitUntilOnScreen (window));
        // The X window id as text, as xdotool and wmctrl take it.
        id = testing_support::x11WindowId (window);
        ASSERT_TRUE (runUntil ([this] { return testing_support::windowManagerManages (id); }));
        ASSERT_TRUE (testing_support::waitUntilPlacedAsDrawn (window));
        // Activated through the window manager, so that it has done with
        // taking the window on before a test asks anything of it.
        ASSERT_EQ (runX11Tool ({ "xdotool", "windowactivate", "--sync", id }), 0);
        // xdotool returning is not enough; JUCE itself must see the window as active.
        ASSERT_TRUE (testing_support::runUntilWithNudges (id, [this] { return window.isActiveWindow(); }));
        ASSERT_TRUE (handleQueuedMessages());
    }

    juce::String id;
};
} // namespace

TEST_F (MainUIFixture, IsAFixedSizeWindowWithTheTitleAndOnlyACloseButton)
{
    // The title, and a frame whose only title-bar button is the close button.
    testing_support::expectFrameWithCloseButtonOnly (window, "Firmware Updater");
    // Centred on the main display at its fixed size.
    EXPECT_EQ (window.getBounds(), testing_support::centredOnMainDisplay (windowWidth, windowHeight));
}

TEST_F (MainUIFixture, PanelFillsTheAreaInsideTheFrame)
{
    auto* content = window.getContentComponent();

    ASSERT_NE (dynamic_cast<view::Updater*> (content), nullptr);
    // 4 and 30 are the border and title bar; 642 by 236 is what 650 by 270 leaves inside them.
    EXPECT_EQ (content->getBounds(), juce::Rectangle<int> (4, 30, 642, 236));
    // The tests that drive the window with real X input read it there.
    EXPECT_EQ (content->getBounds(), view::WindowLayout::panel());
    // The progress label's place is relative to the panel, not to the window.
    EXPECT_EQ (panel.progressLabel.getBounds(), juce::Rectangle<int> (10, 141, 528, 24));
    EXPECT_TRUE (panel.updateButton.isShowing());
}

TEST_F (MainUIFixture, KeepsItsSizeWhenAskedToResize)
{
    // One request larger and one smaller than the window; both must leave it at 650 by 270.
    for (const auto& asked : { juce::Rectangle<int> (0, 0, 900, 600), juce::Rectangle<int> (20, 20, 300, 100) })
    {
        window.setBoundsConstrained (asked);

        EXPECT_EQ (window.getWidth(), windowWidth);
        EXPECT_EQ (window.getHeight(), windowHeight);
    }
    // The content keeps its 642-pixel width too.
    EXPECT_EQ (window.getContentComponent()->getBounds().getWidth(), 642);
}

TEST_F (MainUIFixture, EveryOtherMessageReachesThePanel)
{
    deliver (new message::TextMessage ("Firmware upgrade successful"));
    deliver (new message::DeviceFound ("Zorvy"));
    deliver (new message::UpdateButtonEnable());
    deliver (new message::ProductInfoResponse ("info"));
    // Types that neither handles are passed on and ignored there.
    deliver (new message::SVNUpdate (1162, 2));
    deliver (new message::HelpRequest());

    // DeviceFound came after the text message, and its status text replaced it.
    EXPECT_EQ (panel.statusLabel.getText(), "Status: Device is not in boot mode");
    EXPECT_EQ (panel.deviceLabel.getText(), "Device: Zorvy");
    // UpdateButtonEnable reached the panel and enabled the button.
    EXPECT_TRUE (panel.updateButton.isEnabled()) << "it is made disabled";
    EXPECT_EQ (panel.infoLabel.getText(), "info");
    EXPECT_TRUE (helpWindows().empty());
    // Nothing delivered here made the window post anything to the controller.
    EXPECT_TRUE (controller.received.empty());
}

TEST_F (MainUIFixture, PanelMessagesKeepTheirOrder)
{
    // All three are queued before a single pump, so the window handles them in posting order.
    window.post (new message::TextMessage ("first"));
    window.post (new message::HelpResponse ("help"));
    window.post (new message::TextMessage ("second"));
    ASSERT_TRUE (handleQueuedMessages());

    // The second text came last, and the help response between the two texts still opened its
    // window.
    EXPECT_EQ (panel.statusLabel.getText(), "Status: second");
    EXPECT_EQ (helpWindows().size(), 1u);
}

TEST_F (MainUIFixture, HelpResponseOpensAHelpWindowWithItsText)
{
    deliver (new message::HelpResponse ("Hold the footswitch while plugging in."));

    const auto open = helpWindows();
    ASSERT_EQ (open.size(), 1u);
    EXPECT_TRUE (open.front()->isVisible());
    EXPECT_EQ (helpTextOf (*open.front()), "Hold the footswitch while plugging in.");
    // The panel never sees it.
    EXPECT_EQ (panel.statusLabel.getText(), "");
}

TEST_F (MainUIFixture, EachHelpResponseReplacesTheHelpWindowShownOrHidden)
{
    deliver (new message::HelpResponse ("first"));
    // A SafePointer turns null once its window is deleted, which tells a replacement apart from
    // reuse of the same window.
    juce::Component::SafePointer<view::HelpWindow> first (helpWindows().at (0));

    deliver (new message::HelpResponse ("second"));
    ASSERT_EQ (helpWindows().size(), 1u);
    EXPECT_EQ (first.getComponent(), nullptr);
    juce::Component::SafePointer<view::HelpWindow> second (helpWindows().at (0));
    EXPECT_EQ (helpTextOf (*second), "second");

    // Closing a help window only hides it; the next response still deletes it.
    second->userTriedToCloseWindow();
    ASSERT_NE (second.getComponent(), nullptr);
    EXPECT_FALSE (second->isVisible());

    deliver (new message::HelpResponse ("third"));
    const auto open = helpWindows();
    ASSERT_EQ (open.size(), 1u);
    EXPECT_EQ (second.getComponent(), nullptr);
    EXPECT_TRUE (open.front()->isVisible());
    EXPECT_EQ (helpTextOf (*open.front()), "third");
    // Help windows post nothing to the controller.
    EXPECT_TRUE (controller.received.empty());
}

TEST_F (MainUIFixture, EachCloseRequestPostsOneCloseRequestAndLeavesTheWindowUp)
{
    // One close attempt and one pump give exactly one request.
    window.userTriedToCloseWindow();
    ASSERT_TRUE (handleQueuedMessages());
    EXPECT_EQ (controller.codes(), std::vector<MessageCode> ({ MessageCode::closeRequest }));

    // An inactive window's title-bar buttons are disabled, so the window is made active before the
    // click.
    ASSERT_TRUE (testing_support::makeActive (window));
    window.getCloseButton()->triggerClick();
    // The click's request may come after more than one pump, so this waits for the second one.
    ASSERT_TRUE (runUntil ([this] { return closeRequests() == 2; }));
    ASSERT_TRUE (handleQueuedMessages());

    EXPECT_EQ (controller.received.size(), 2u);
    // The window stays visible and on the desktop; ending the program is the controller's part.
    EXPECT_TRUE (window.isVisible());
    EXPECT_TRUE (window.isOnDesktop());
}

TEST_F (MainUIFixture, ControllersRequestAsksTheQuestionOnce)
{
    askToClose();
    auto* question = closeQuestion();

    EXPECT_EQ (question->getName(), "Update running");
    // What a screen reader reads: the title, then the question.
    EXPECT_EQ (question->getDescription(),
               "Update running. An update is running. If you close now, the pedal stays in boot mode and needs this update again. Close anyway?");
    // Two buttons, Close and Keep updating, on a question that is modal over the window.
    EXPECT_EQ (question->getNumButtons(), 2);
    EXPECT_TRUE (question->isCurrentlyModal());
    EXPECT_TRUE (controller.received.empty()) << "asking posts nothing";

    deliver (new message::CloseConfirmationRequest());
    // A second request while the question is open still leaves one question.
    EXPECT_EQ (closeQuestions(), 1);
}

TEST_F (MainUIFixture, EachAnswerToTheQuestion)
{
    // One way to answer the question, and the reasons of the CloseRequests it must post; an empty
    // list means none is posted and the question must go.
    struct Case
    {
        const char* what;
        std::function<void (MainUIFixture&)> answer;
        std::vector<CloseReason> posted; // each CloseRequest's reason
    };
    const Case cases[] = {
        { "Close", [] (MainUIFixture&) { buttonOf (*closeQuestion(), "Close").triggerClick(); }, { CloseReason::confirmed } },
        { "Keep updating", [] (MainUIFixture&) { buttonOf (*closeQuestion(), "Keep updating").triggerClick(); }, {} },
        { "closing the main window again", [] (MainUIFixture& f) { f.window.userTriedToCloseWindow(); }, { CloseReason::askedAgain } },
        { "closing the question's own window", [] (MainUIFixture&) { static_cast<juce::Component*> (closeQuestion())->userTriedToCloseWindow(); }, {} },
        // A key pressed out of habit keeps the update going.
        { "Return", [] (MainUIFixture&) { pressOnFocusedComponent (juce::KeyPress::returnKey); }, {} },
        { "Escape", [] (MainUIFixture&) { pressOnFocusedComponent (juce::KeyPress::escapeKey); }, {} },
        // The update ended while the question was open: its verdict, not the
        // question, is what the user sees.
        { "the verdict, success", [] (MainUIFixture& f) { f.window.post (new message::UpdateStatus (0)); }, {} },
        { "the verdict, failure", [] (MainUIFixture& f) { f.window.post (new message::UpdateStatus (1)); }, {} },
    };

    for (const auto& c : cases)
    {
        // Cleared each time, so every case counts from zero.
        controller.received.clear();
        askToClose();

        c.answer (*this);
        // For the cases that post nothing this holds at once; the wait for the question to go,
        // further down, is what checks them.
        ASSERT_TRUE (runUntil ([&] { return closeRequests() == c.posted.size(); })) << c.what;
        ASSERT_TRUE (handleQueuedMessages());

        EXPECT_EQ (closeRequestReasons(), c.posted) << c.what;
        // Even a confirmed close leaves the window showing.
        EXPECT_TRUE (window.isShowing()) << c.what << ": the Controller ends the program, not the window";
        if (c.posted.empty())
        {
            EXPECT_TRUE (runUntil ([] { return closeQuestion() == nullptr; })) << c.what << ": the question goes";
        }
    }

    // Once it is answered, closing asks the Controller afresh.
    ASSERT_TRUE (runUntil ([] { return closeQuestion() == nullptr || ! closeQuestion()->isCurrentlyModal(); }));
    controller.received.clear();
    window.userTriedToCloseWindow();
    ASSERT_TRUE (handleQueuedMessages());
    // A close after the question was answered gives asked, not askedAgain.
    EXPECT_EQ (closeRequestReasons(), std::vector<CloseReason> ({ CloseReason::asked }));
}

TEST_F (MainUIWithWindowManager, QuestionsButtonsAndClosingAgainWorkWithRealInput)
{
    struct Case
    {
        const char* what;
        std::function<juce::StringArray()> input;
        std::vector<CloseReason> posted;
    };
    // Builds an xdotool command that moves the pointer to the target's centre on screen and clicks
    // the first mouse button there.
    const auto clickOn = [] (juce::Component& target)
    {
        const auto centre = target.getScreenBounds().getCentre();
        return juce::StringArray { "xdotool", "mousemove", juce::String (centre.x), juce::String (centre.y), "click", "1" };
    };
    const Case cases[] = {
        { "a click on Keep updating", [&] { return clickOn (buttonOf (*closeQuestion(), "Keep updating")); }, {} },
        { "a click on Close", [&] { return clickOn (buttonOf (*closeQuestion(), "Close")); }, { CloseReason::confirmed } },
        { "Escape", [] { return juce::StringArray { "xdotool", "key", "--clearmodifiers", "Escape" }; }, {} },
        { "Return", [] { return juce::StringArray { "xdotool", "key", "--clearmodifiers", "Return" }; }, {} },
        { "the window manager's close on the main window", [this] { return juce::StringArray { "wmctrl", "-i", "-c", id }; }, { CloseReason::askedAgain } },
        { "a click on the main window's close button", [&] { return clickOn (*window.getCloseButton()); }, { CloseReason::askedAgain } },
    };

    for (const auto& c : cases)
    {
        controller.received.clear();
        askToClose();
        // Real keys and clicks go to what is on screen and focused, so the question must be shown,
        // placed where it draws and holding the focus first.
        ASSERT_TRUE (testing_support::waitUntilOnScreen (*closeQuestion()));
        ASSERT_TRUE (testing_support::waitUntilPlacedAsDrawn (*closeQuestion())) << c.what;
        ASSERT_TRUE (runUntil ([] { return closeQuestion()->hasKeyboardFocus (true); })) << c.what;
        // The framework disables an inactive window's title-bar buttons; a
        // click that comes before the activation would be lost.
        ASSERT_TRUE (runUntil ([this] { return ! window.isActiveWindow(); })) << c.what;
        ASSERT_TRUE (window.getCloseButton()->isEnabled()) << c.what << ": the close button must take a click while the question holds the focus";

        // The command is built only now, because each case clicks on a new question.
        ASSERT_EQ (runX11Tool (c.input()), 0) << c.what;
        // No nudges: every event is handled without further input.
        ASSERT_TRUE (runUntil ([&] { return closeRequests() == c.posted.size() && (! c.posted.empty() || closeQuestion() == nullptr); }))
            << c.what;
        ASSERT_TRUE (handleQueuedMessages());
        EXPECT_EQ (closeRequestReasons(), c.posted) << c.what;

        // A close that answers leaves the question to the Controller's end of
        // the program; here it is dismissed for the next case.
        if (auto* open = closeQuestion())
        {
            // Ends the modal state so that the question is gone before the next case asks again.
            open->exitModalState (0);
            ASSERT_TRUE (runUntil ([] { return closeQuestion() == nullptr; }));
        }
    }
}

// Only the request itself, and no other input: handled all the same.
TEST_F (MainUIWithWindowManager, ACloseRequestAloneIsHandled)
{
    ASSERT_EQ (runX11Tool ({ "wmctrl", "-i", "-c", id }), 0);

    // The window manager's close alone posts one request, with no other input.
    EXPECT_TRUE (runUntil ([this] { return closeRequests() == 1; }));
}

TEST_F (MainUIWithWindowManager, WindowManagersCloseRequestPostsOneCloseRequest)
{
    ASSERT_EQ (runX11Tool ({ "wmctrl", "-i", "-c", id }), 0);

    ASSERT_TRUE (testing_support::runUntilWithNudges (id, [this] { return closeRequests() == 1; }));
    ASSERT_TRUE (handleQueuedMessages());
    // Exactly one request, and the window is still showing.
    EXPECT_EQ (controller.received.size(), 1u);
    EXPECT_TRUE (window.isShowing());
}

TEST_F (MainUIWithWindowManager, AltF4PostsOneCloseRequest)
{
    // --clearmodifiers keeps any modifier still held from reaching the key combination.
    ASSERT_EQ (runX11Tool ({ "xdotool", "key", "--clearmodifiers", "alt+F4" }), 0);

    ASSERT_TRUE (testing_support::runUntilWithNudges (id, [this] { return closeRequests() == 1; }));
    ASSERT_TRUE (handleQueuedMessages());
    EXPECT_EQ (controller.received.size(), 1u);
    EXPECT_TRUE (window.isShowing());
}

TEST_F (MainUIWithWindowManager, HoveringAButtonShowsItsTooltip)
{
    // The screen position of the help button's centre, where xdotool puts the pointer.
    const auto overHelp = panel.helpButton.getScreenBounds().getCentre();
    ASSERT_EQ (runX11Tool ({ "xdotool", "mousemove", juce::String (overHelp.x), juce::String (overHelp.y) }), 0);

    const auto tooltipShown = []
    {
        // Tooltips are components of their own on the desktop, so every desktop component is
        // searched for a visible TooltipWindow.
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* tip = dynamic_cast<juce::TooltipWindow*> (juce::Desktop::getInstance().getComponent (i)))
                if (tip->isVisible())
                    return true;
        return false;
    };
    EXPECT_TRUE (runUntil (tooltipShown));
}

// The window offers the window manager no resize function, so a user's
// resize through the window manager (Alt and the right button) is refused.
TEST_F (MainUIWithWindowManager, ResizingThroughTheWindowManagerLeavesItsSize)
{
    const auto centre = window.getScreenBounds().getCentre();
    // The pointer starts at the window's centre, and the drag ends 150 to the right and 120 down.
    const juce::StringArray altRightDrag[] = {
        { "xdotool", "mousemove", juce::String (centre.x), juce::String (centre.y) },
        { "xdotool", "keydown", "alt" },
        { "xdotool", "mousedown", "3" },
        { "xdotool", "mousemove", juce::String (centre.x + 150), juce::String (centre.y + 120) },
        { "xdotool", "mouseup", "3" },
        { "xdotool", "keyup", "alt" },
    };

    for (const auto& step : altRightDrag)
    {
        ASSERT_EQ (runX11Tool (step), 0) << step.joinIntoString (" ");
        // Pumping after each step lets the window handle what the step caused before the next one.
        ASSERT_TRUE (handleQueuedMessages());
    }

    EXPECT_EQ (window.getWidth(), windowWidth);
    EXPECT_EQ (window.getHeight(), windowHeight);
}

TEST_F (MainUIWithWindowManager, DraggingAnEdgeLeavesItsSize)
{
    // The same drag on a help window, which has no size limits, shows that
    // the drag reaches the border at all.
    deliver (new message::HelpResponse ("help"));
    auto* help = helpWindows().at (0);
    ASSERT_TRUE (testing_support::waitUntilOnScreen (*help));

    const auto dragRightEdge = [] (juce::Component& target)
    {
        const auto bounds = target.getScreenBounds();
        // Two pixels inside the right edge and halfway down, so that the press lands on the
        // border.
        const auto grab = juce::Point<int> (bounds.getRight() - 2, bounds.getCentreY());
        // The pointer moves in two steps, first 60 by 40 and then 120 by 80 from the grab point.
        for (const auto& step : { juce::StringArray { "xdotool", "mousemove", juce::String (grab.x), juce::String (grab.y) },
                                  juce::StringArray { "xdotool", "mousedown", "1" },
                                  juce::StringArray { "xdotool", "mousemove", juce::String (grab.x + 60), juce::String (grab.y + 40) },
                                  juce::StringArray { "xdotool", "mousemove", juce::String (grab.x + 120), juce::String (grab.y + 80) },
                                  juce::StringArray { "xdotool", "mouseup", "1" } })
        {
            ASSERT_EQ (runX11Tool (step), 0);
            ASSERT_TRUE (handleQueuedMessages());
        }
    };

    // On a loaded machine the window manager may still be placing the new
    // window: a grab aimed before that lands beside the border.
    const auto helpWidth = help->getWidth();
    ASSERT_TRUE (testing_support::makeActive (*help));
    ASSERT_TRUE (testing_support::waitUntilPlacedAsDrawn (*help));
    dragRightEdge (*help);
    // The help window grows, which shows that the same drag does reach a border.
    ASSERT_TRUE (testing_support::runUntilWithNudges (testing_support::x11WindowId (*help),
                                                      [&] { return help->getWidth() > helpWidth; }));

    ASSERT_TRUE (testing_support::makeActive (window));
    ASSERT_TRUE (testing_support::waitUntilPlacedAsDrawn (window));
    // The same drag on the main window must leave it at 650 by 270.
    dragRightEdge (window);
    EXPECT_EQ (window.getWidth(), windowWidth);
    EXPECT_EQ (window.getHeight(), windowHeight);
}
