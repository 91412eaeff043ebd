#include "view/HoverTooltips.h"

namespace view
{
HoverTooltips::HoverTooltips (juce::Component& windowToWatch)
        : window (windowToWatch),
          pointerWhenMade (juce::Desktop::getMousePosition())
{
    window.addMouseListener (this, true);
}

HoverTooltips::~HoverTooltips()
{
    window.removeMouseListener (this);
}

bool HoverTooltips::isWatchingThePointer() const noexcept
{
    return tooltipWindow != nullptr;
}

void HoverTooltips::mouseEnter (const juce::MouseEvent& event)
{
    startUnlessThePointerStoodStill (event);
}

void HoverTooltips::mouseMove (const juce::MouseEvent& event)
{
    startUnlessThePointerStoodStill (event);
}

void HoverTooltips::startUnlessThePointerStoodStill (const juce::MouseEvent& event)
{
    // JUCE also reports the pointer as entering and moving when the window
    // appears under it, or a control changes under it, while it stands
    // still; nobody is pointing at anything then.
    if (tooltipWindow == nullptr && event.getScreenPosition() != pointerWhenMade)
        tooltipWindow = std::make_unique<juce::TooltipWindow>();
}

void HoverTooltips::mouseExit (const juce::MouseEvent& event)
{
    // Moving from one control to the next also leaves one; only leaving the
    // window's area ends the tooltips.
    if (! window.getScreenBounds().contains (event.getScreenPosition()))
        tooltipWindow.reset();
}
} // namespace view
