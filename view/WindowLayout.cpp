#include "view/WindowLayout.h"

namespace view
{
namespace
{
constexpr int margin = 10;
constexpr int buttonWidth = 94;
constexpr int buttonHeight = 30;
constexpr int buttonColumnWidth = buttonWidth + margin;
constexpr int helpButtonTop = 2;
constexpr int productLineTop = 15;
constexpr int productLineHeight = 50;
constexpr int lineHeight = 30;
// Room between the status line and the progress row for the bar's caption.
constexpr int progressRowGap = 40;
// Where the choice of pedals starts, after the device line's caption.
constexpr int deviceChoiceX = 80;
constexpr int deviceChoiceWidth = 360;
constexpr int deviceChoiceInset = 3;
} // namespace

juce::Rectangle<int> WindowLayout::panel()
{
    return juce::Rectangle<int> (windowWidth, windowHeight)
        .withTrimmedTop (titleBarHeight)
        .reduced (borderThickness);
}

WindowLayout::WindowLayout (int panelWidth)
{
    const auto lineWidth = panelWidth - 2 * margin;
    const auto buttonX = panelWidth - buttonColumnWidth;

    productLine = { margin, productLineTop, lineWidth, productLineHeight };
    helpButton = { buttonX, helpButtonTop, buttonWidth, buttonHeight };
    deviceLine = { margin, productLine.getBottom(), lineWidth, lineHeight };
    deviceChoice = deviceLine.withX (deviceChoiceX)
                       .withWidth (juce::jmin (deviceChoiceWidth, deviceLine.getRight() - deviceChoiceX))
                       .reduced (0, deviceChoiceInset);
    statusLine = { margin, deviceLine.getBottom(), lineWidth, lineHeight };
    updateButton = { buttonX, statusLine.getBottom() + progressRowGap, buttonWidth, buttonHeight };
    progressBar = { margin, updateButton.getY(), buttonX - margin, buttonHeight };
}
} // namespace view
