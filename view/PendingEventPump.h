#pragma once

#include <juce_events/juce_events.h>

namespace view
{
// Hands the window system's events that are already queued in the program to
// JUCE's own handler, a few times a second. JUCE on X11 reads events off the
// display connection while it draws, but dispatches them only when the
// connection next becomes readable; without this a close request that
// arrives in a quiet moment would wait for the next repaint.
class PendingEventPump : private juce::Timer
{
public:
    PendingEventPump();
    ~PendingEventPump() override;

    static constexpr int intervalMs = 40;

private:
    void timerCallback() override;
};
} // namespace view
