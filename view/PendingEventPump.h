#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace view
{
// Hands the window system's events that are already queued in the program to
// JUCE's own handler, a few times a second. JUCE on X11 reads events off the
// display connection while it draws, but dispatches them only when the
// connection next becomes readable; without this a close request that
// arrives in a quiet moment would wait for the next repaint.
//
// It rides the window's own frame callbacks rather than a timer of its own:
// those run anyway while the window exists, so the pump costs the program no
// extra wake-ups.
class PendingEventPump
{
public:
    explicit PendingEventPump (juce::Component& window);

    static constexpr juce::uint32 intervalMs = 40;

private:
    void pumpWhenDue();

    juce::uint32 lastPumpMs = 0;
    juce::VBlankAttachment frameCallbacks;

    JUCE_DECLARE_NON_COPYABLE (PendingEventPump)
};
} // namespace view
