/*
 * Tests view::HelpWindow on the desktop. The fixture builds a window holding a two-line text and
 * finds its text box as the content component's first child. The tests check the window's title,
 * its centred size and the box's layout, that the box is read-only, and that the box resizes and
 * rewraps with the window. Closing in code, with the close button or through the window manager
 * must only hide the window. Cases that need a window manager are skipped when none runs.
 */
#include "support/MessageLoop.h"
#include "gui/WindowAtoms.h"
#include "gui/WindowFrame.h"
#include "gui/X11Tools.h"
#include "view/HelpWindow.h"

#include <gtest/gtest.h>

using testing_support::handleQueuedMessages;
using testing_support::runUntil;

namespace
{
const juce::String helpText ("To update the firmware, put the pedal into its boot mode.\n"
                             "Hold the left footswitch while you connect the USB cable, then press the update button.\n");

juce::TextEditor& textBoxOf (view::HelpWindow& window)
{
    // If there is no child, or the first child is not a TextEditor, the cast gives null. The throw
    // then fails the fixture instead of leaving a null reference behind.
    auto* editor = dynamic_cast<juce::TextEditor*> (window.getContentComponent()->getChildComponent (0));
    if (editor == nullptr)
        throw std::logic_error ("the help window holds no text box");
    return *editor;
}

struct HelpWindowFixture : ::testing::Test
{
    view::HelpWindow window { helpText };
    // Members are built in the order they are declared, so `window` must stay above this line.
    juce::TextEditor& textBox = textBoxOf (window);
};

struct HelpWindowWithWindowManager : HelpWindowFixture
{
    void SetUp() override
    {
        if (! testing_support::windowManagerRuns())
            GTEST_SKIP() << "needs a window manager (run through tests/gui/with-window-manager)";
        ASSERT_TRUE (testing_support::waitUntilOnScreen (window));
        // The test waits until the window is shown and the window manager manages its X11 id, so
        // wmctrl can find it.
        ASSERT_TRUE (runUntil ([this] { return testing_support::windowManagerManages (testing_support::x11WindowId (window)); }));
    }
};
} // namespace

TEST_F (HelpWindowFixture, OpensCentredWithItsTitleAndOnlyACloseButton)
{
    testing_support::expectFrameWithCloseButtonOnly (window, "Firmware Update Help");
    EXPECT_EQ (window.getBounds(), testing_support::centredOnMainDisplay (550, 400));
}

TEST_F (HelpWindowFixture, ShowsTheWholeTextReadOnlyInABoxFillingTheWindow)
{
    // 550 − 4 − 4 = 542 wide and 400 − 30 − 4 = 366 high.
    EXPECT_EQ (window.getContentComponent()->getBounds(), juce::Rectangle<int> (4, 30, 542, 366));
    EXPECT_EQ (textBox.getBounds(), juce::Rectangle<int> (0, 0, 542, 366));
    EXPECT_EQ (textBox.getText(), helpText);
    EXPECT_TRUE (textBox.isMultiLine());
    EXPECT_TRUE (textBox.isReadOnly());
}

TEST_F (HelpWindowFixture, TypingChangesNothing)
{
    textBox.grabKeyboardFocus();
    textBox.keyPressed (juce::KeyPress ('x'));
    textBox.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
    textBox.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    EXPECT_EQ (textBox.getText(), helpText);
}

TEST_F (HelpWindowFixture, TextBoxFollowsTheWindowAndWrapsItsLines)
{
    const auto heightAtFullWidth = textBox.getTextHeight();

    window.setSize (300, 200);

    // The same borders give 300 − 8 = 292 and 200 − 34 = 166.
    EXPECT_EQ (textBox.getBounds(), juce::Rectangle<int> (0, 0, 292, 166));
    // A narrower box wraps the lines onto more rows, so the text grows taller.
    EXPECT_GT (textBox.getTextHeight(), heightAtFullWidth);
}

TEST (HelpWindow, EmptyTextGivesAnEmptyBoxInTheSameWindow)
{
    view::HelpWindow window { juce::String() };

    EXPECT_EQ (textBoxOf (window).getText(), juce::String());
    EXPECT_EQ (window.getName(), "Firmware Update Help");
    EXPECT_EQ (window.getWidth(), 550);
    EXPECT_EQ (window.getHeight(), 400);
}

TEST_F (HelpWindowFixture, ClosingOnlyHidesIt)
{
    window.userTriedToCloseWindow();

    EXPECT_FALSE (window.isVisible());
    // A window that is still on the desktop was hidden, not removed.
    EXPECT_TRUE (window.isOnDesktop());
    EXPECT_EQ (textBox.getText(), helpText);
}

TEST_F (HelpWindowFixture, CloseButtonHidesIt)
{
    ASSERT_TRUE (testing_support::makeActive (window));
    window.getCloseButton()->triggerClick();

    // The click may take effect only once queued messages are handled, hence the wait.
    EXPECT_TRUE (runUntil ([this] { return ! window.isVisible(); }));
}

TEST_F (HelpWindowWithWindowManager, WindowManagersCloseRequestHidesIt)
{
    const auto id = testing_support::x11WindowId (window);
    ASSERT_EQ (testing_support::runX11Tool ({ "wmctrl", "-i", "-c", id }), 0);

    EXPECT_TRUE (testing_support::runUntilWithNudges (id, [this] { return ! window.isVisible(); }));
    // Queued messages are handled before the desktop check, so any removal they would cause has
    // already happened.
    ASSERT_TRUE (handleQueuedMessages());
    EXPECT_TRUE (window.isOnDesktop());
}
