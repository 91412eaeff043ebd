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
