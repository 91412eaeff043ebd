#include "support/MessageLoop.h"
#include "gui/X11Tools.h"
#include "view/HoverTooltips.h"

#include <gtest/gtest.h>

#include <memory>

using testing_support::handleQueuedMessages;
using testing_support::runUntil;
using testing_support::runX11Tool;

namespace
{
// A window of two controls side by side, put where it is asked to go: it
// bypasses the window manager, so the pointer's positions below are known.
struct TwoControlWindow : juce::Component
{
    TwoControlWindow()
    {
        addAndMakeVisible (left);
        addAndMakeVisible (right);
        setBounds (bounds);
        left.setBounds (0, 0, bounds.getWidth() / 2, bounds.getHeight());
        right.setBounds (bounds.getWidth() / 2, 0, bounds.getWidth() / 2, bounds.getHeight());
    }

    void show()
    {
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setVisible (true);
    }

    static inline const juce::Rectangle<int> bounds { 100, 100, 300, 100 };
    juce::Component left, right;
};

// Pointer moves are global to the display: these run only on a display of
// their own (tests/gui/with-window-manager).
struct HoverTooltipsWithWindowManager : ::testing::Test
{
    void SetUp() override
    {
        if (! testing_support::windowManagerRuns())
            GTEST_SKIP() << "needs a display of its own (run through tests/gui/with-window-manager)";
    }

    static bool movePointerTo (juce::Point<int> point)
    {
        return runX11Tool ({ "xdotool", "mousemove", juce::String (point.x), juce::String (point.y) }) == 0
               && runUntil ([point] { return juce::Desktop::getMousePosition() == point; });
    }

    // Made after the pointer is placed, as the program's window is made
    // wherever the pointer happens to be.
    void openWindow()
    {
        window = std::make_unique<TwoControlWindow>();
        tooltips = std::make_unique<view::HoverTooltips> (*window);
        window->show();
    }

    const juce::Point<int> overLeft = TwoControlWindow::bounds.getPosition() + juce::Point<int> (50, 50);
    const juce::Point<int> overRight = TwoControlWindow::bounds.getPosition() + juce::Point<int> (250, 50);
    const juce::Point<int> outside { 600, 600 };
    std::unique_ptr<TwoControlWindow> window;
    std::unique_ptr<view::HoverTooltips> tooltips;
};
} // namespace

TEST_F (HoverTooltipsWithWindowManager, AWindowAppearingUnderAStillPointerStartsNoTooltips)
{
    ASSERT_TRUE (movePointerTo (overLeft));
    openWindow();

    ASSERT_TRUE (runUntil ([this] { return window->left.isMouseOver(); }));
    ASSERT_TRUE (handleQueuedMessages());
    EXPECT_FALSE (tooltips->isWatchingThePointer());
}

TEST_F (HoverTooltipsWithWindowManager, MovingOverTheWindowStartsThemAndLeavingItEndsThem)
{
    ASSERT_TRUE (movePointerTo (outside));
    openWindow();
    ASSERT_TRUE (testing_support::waitUntilOnScreen (*window));
    ASSERT_TRUE (testing_support::waitUntilPlacedAsDrawn (*window));
    ASSERT_FALSE (tooltips->isWatchingThePointer());

    ASSERT_TRUE (movePointerTo (overLeft));
    EXPECT_TRUE (runUntil ([this] { return tooltips->isWatchingThePointer(); }));

    ASSERT_TRUE (movePointerTo (outside));
    EXPECT_TRUE (runUntil ([this] { return ! tooltips->isWatchingThePointer(); }));

    ASSERT_TRUE (movePointerTo (overRight));
    EXPECT_TRUE (runUntil ([this] { return tooltips->isWatchingThePointer(); }));
}

// Leaving one control for the next one is not leaving the window.
TEST_F (HoverTooltipsWithWindowManager, MovingFromControlToControlKeepsThem)
{
    ASSERT_TRUE (movePointerTo (outside));
    openWindow();
    ASSERT_TRUE (testing_support::waitUntilOnScreen (*window));
    ASSERT_TRUE (testing_support::waitUntilPlacedAsDrawn (*window));
    ASSERT_TRUE (movePointerTo (overLeft));
    ASSERT_TRUE (runUntil ([this] { return tooltips->isWatchingThePointer(); }));

    ASSERT_TRUE (movePointerTo (overRight));
    ASSERT_TRUE (runUntil ([this] { return window->right.isMouseOver(); }));
    ASSERT_TRUE (handleQueuedMessages());
    EXPECT_TRUE (tooltips->isWatchingThePointer());
}
