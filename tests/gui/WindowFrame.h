#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace testing_support
{
// What the main window and the help window share: on screen, with the
// framework's own 26-pixel title bar carrying the title and a close button
// only, painted in the program's window colour.
inline void expectFrameWithCloseButtonOnly (juce::DocumentWindow& window, const juce::String& title)
{
    EXPECT_EQ (window.getName(), title);
    EXPECT_EQ (window.getBackgroundColour(), juce::Colour (0xFFEFF2F3));
    EXPECT_TRUE (window.isVisible());
    EXPECT_TRUE (window.isOnDesktop());
    EXPECT_NE (window.getCloseButton(), nullptr);
    EXPECT_EQ (window.getMinimiseButton(), nullptr);
    EXPECT_EQ (window.getMaximiseButton(), nullptr);
    EXPECT_FALSE (window.isUsingNativeTitleBar());
    EXPECT_EQ (window.getTitleBarHeight(), 26);
    EXPECT_EQ (window.getMenuBarComponent(), nullptr);
}

inline juce::Rectangle<int> centredOnMainDisplay (int width, int height)
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.withSizeKeepingCentre (width, height);
}
} // namespace testing_support
