#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace view
{
// Asks whether to close the window in the middle of an update. It is modal
// without a modal loop: the answer comes to `onAnswer` (true: close). The
// window's own close button still takes clicks while it is open, since
// closing again means closing.
class CloseQuestion : public juce::AlertWindow
{
public:
    CloseQuestion (juce::DocumentWindow& window, std::function<void (bool close)> onAnswer);
    ~CloseQuestion() override;

    bool canModalEventBeSentToComponent (const juce::Component* target) override;

    static const juce::String title;
    static const juce::String question;
    static const juce::String closeButtonText;
    static const juce::String keepUpdatingButtonText;

private:
    void focusKeepUpdatingFirst();

    juce::DocumentWindow& window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloseQuestion)
};
} // namespace view
