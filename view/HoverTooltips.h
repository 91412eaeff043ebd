#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace view
{
// Shows the window's tooltips once the pointer moves over it. JUCE's tooltip
// window polls the pointer with two timers, ten times a second each, wherever
// the pointer is; made only when the pointer has moved over the window and
// dropped when it leaves, it costs nothing during an update that nobody
// follows with the mouse.
class HoverTooltips : private juce::MouseListener
{
public:
    explicit HoverTooltips (juce::Component& window);
    ~HoverTooltips() override;

    bool isWatchingThePointer() const noexcept;

private:
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void startUnlessThePointerStoodStill (const juce::MouseEvent& event);

    juce::Component& window;
    const juce::Point<int> pointerWhenMade;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;

    JUCE_DECLARE_NON_COPYABLE (HoverTooltips)
};
} // namespace view
