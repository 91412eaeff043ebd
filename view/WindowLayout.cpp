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

// In the order of the members: each row lies under the one before.
WindowLayout::WindowLayout (int panelWidth)
    : productLine (margin, productLineTop, panelWidth - 2 * margin, productLineHeight),
      helpButton (panelWidth - buttonColumnWidth, helpButtonTop, buttonWidth, buttonHeight),
      deviceLine (productLine.withY (productLine.getBottom()).withHeight (lineHeight)),
      deviceChoice (deviceLine.withX (deviceChoiceX)
                        .withWidth (juce::jmin (deviceChoiceWidth, deviceLine.getRight() - deviceChoiceX))
                        .reduced (0, deviceChoiceInset)),
      statusLine (deviceLine.withY (deviceLine.getBottom())),
      updateButton (helpButton.withY (statusLine.getBottom() + progressRowGap)),
      progressBar (margin, updateButton.getY(), updateButton.getX() - margin, buttonHeight)
{
}
} // namespace view
