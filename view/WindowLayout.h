#pragma once

#include <juce_graphics/juce_graphics.h>

namespace view
{
// Where the main window puts the update panel, and the panel its controls.
// The window and the panel lay themselves out by it, and so do the tests
// that drive the window with real X input: zorvy-window-layout prints it
// for them.
struct WindowLayout
{
    static constexpr const char* windowTitle = "Firmware Updater";
    static constexpr int windowWidth = 650;
    static constexpr int windowHeight = 270;
    // The window draws its own frame: a border all round, the title bar on top.
    static constexpr int borderThickness = 4;
    static constexpr int titleBarHeight = 26;

    // The panel, in the window's own coordinates.
    static juce::Rectangle<int> panel();

    // The panel's controls at a width of the panel, in its coordinates.
    explicit WindowLayout (int panelWidth);

    juce::Rectangle<int> productLine;
    juce::Rectangle<int> helpButton;
    juce::Rectangle<int> deviceLine;
    // Over the device line, after its caption, when several pedals answered.
    juce::Rectangle<int> deviceChoice;
    juce::Rectangle<int> statusLine;
    juce::Rectangle<int> updateButton;
    // The bar ends where the update button begins: one row.
    juce::Rectangle<int> progressBar;
};
} // namespace view
