#pragma once

#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace testing_support
{
// Runs a command-line X tool (xdotool, wmctrl) to its end while the message
// loop goes on, so that the windows under test answer the requests that the
// tool makes. Returns the tool's exit code, or -1 when it did not end.
inline int runX11Tool (const juce::StringArray& arguments, int timeoutMs = 10000)
{
    juce::ChildProcess tool;
    if (! tool.start (arguments, 0))
        return -1;

    if (! runUntil ([&tool] { return ! tool.isRunning(); }, timeoutMs))
    {
        tool.kill();
        return -1;
    }
    return static_cast<int> (tool.getExitCode());
}

// Runs the message loop until the condition holds, nudging the window now
// and then. JUCE reads X events when its display connection becomes
// readable; an event that Xlib had already queued while JUCE waited for a
// reply sits there until the next one arrives. A property change on the
// window is such a next event, and changes nothing else.
inline bool runUntilWithNudges (const juce::String& windowId, const std::function<bool()>& condition, int timeoutMs = 5000)
{
    constexpr int nudgeIntervalMs = 250;
    for (int waited = 0; waited < timeoutMs; waited += nudgeIntervalMs)
    {
        if (runUntil (condition, nudgeIntervalMs))
            return true;
        runX11Tool ({ "xprop", "-id", windowId, "-f", "ZORVY_TEST_NUDGE", "8s", "-set", "ZORVY_TEST_NUDGE", juce::String (waited) });
    }
    return condition();
}

// The X window id of a window on the desktop, as the tools take it.
inline juce::String x11WindowId (juce::Component& window)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return {};
    return "0x" + juce::String::toHexString (static_cast<juce::pointer_sized_int> (reinterpret_cast<juce::pointer_sized_uint> (peer->getNativeHandle())));
}

// Waits until a window is on the screen, with its X window made.
inline bool waitUntilOnScreen (juce::Component& window)
{
    return runUntil ([&window] { return window.getPeer() != nullptr && window.isShowing(); });
}

// Waits until the X server has the window where the framework has put it. A
// click aimed by the framework's bounds before the window manager has
// carried out a move would land beside the window.
inline bool waitUntilPlacedAsDrawn (juce::Component& window)
{
    const auto id = x11WindowId (window);
    return runUntil ([&window, &id] {
        juce::ChildProcess geometry;
        if (! geometry.start (juce::StringArray { "xdotool", "getwindowgeometry", "--shell", id }))
            return false;
        const auto lines = juce::StringArray::fromLines (geometry.readAllProcessOutput());
        const auto position = window.getScreenPosition();
        return lines.contains ("X=" + juce::String (position.x)) && lines.contains ("Y=" + juce::String (position.y));
    });
}

// Whether the window manager has taken the window on: until then it ignores
// requests about it, such as a close request.
inline bool windowManagerManages (const juce::String& windowId)
{
    juce::ChildProcess list;
    if (! list.start ("wmctrl -l", juce::ChildProcess::wantStdOut))
        return false;

    for (const auto& line : juce::StringArray::fromLines (list.readAllProcessOutput()))
        if (line.isNotEmpty() && line.upToFirstOccurrenceOf (" ", false, false).getHexValue64() == windowId.getHexValue64())
            return true;
    return false;
}

// Brings a window to the front and gives it the focus. A document window's
// title-bar buttons take clicks only while it is the active window.
inline bool makeActive (juce::TopLevelWindow& window)
{
    window.toFront (true);
    return runUntil ([&window] { return window.isActiveWindow(); });
}

// Whether a window manager runs on this display (the tests under one start it).
inline bool windowManagerRuns()
{
    juce::ChildProcess query;
    return query.start ("wmctrl -m", 0) && query.waitForProcessToFinish (5000) && query.getExitCode() == 0;
}
} // namespace testing_support
