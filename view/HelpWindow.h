#pragma once

#include "view/HelpContent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace view
{
// A top-level window that shows the help text. Closing it only hides it; the
// main window deletes it when it opens the next one.
class HelpWindow : public juce::DocumentWindow
{
public:
    explicit HelpWindow (const juce::String& text);
    ~HelpWindow() override;

    // For the close button and for the window manager's close request alike.
    void closeButtonPressed() override;

private:
    // Also installed as the content with setContentOwned; deleting it here
    // first leaves the window's content pointer nothing to delete.
    std::unique_ptr<HelpContent> content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpWindow)
};
} // namespace view
