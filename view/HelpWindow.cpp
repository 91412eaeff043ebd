/*
 * Creates and shows a resizable help window that owns a HelpContent showing the text; closing it
 * only hides it.
 */
#include "view/HelpWindow.h"

#include "core/Texts.h"
#include "view/WindowColours.h"

namespace view
{
namespace
{
constexpr int windowWidth = 550;
constexpr int windowHeight = 400;
const juce::String windowTitle (core::Texts::helpTitle());
} // namespace

HelpWindow::HelpWindow (const juce::String& text)
        : juce::DocumentWindow (juce::String(), windowBackground, juce::DocumentWindow::closeButton, true),
          content (std::make_unique<HelpContent> (text))
{
    setResizable (true, false);
    // False: the content does not size the window; centreWithSize below does.
    setContentOwned (content.get(), false);
    centreWithSize (windowWidth, windowHeight);
    setName (windowTitle);
    setVisible (true);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::closeButtonPressed()
{
    // Hidden, not deleted; whoever holds the window decides when it goes.
    setVisible (false);
}
} // namespace view
