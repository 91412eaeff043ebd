#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace testing_support
{
// Holds the window-manager atoms on the X display for as long as a window
// test runs. JUCE 7.0.5 looks these atoms up only if they exist, once, when it
// first talks to the display, and then writes WM_PROTOCOLS with whatever it
// found: on a bare Xvfb, where no window manager has made them, the first
// window of a test process fails with BadAtom. An open connection also keeps the server from
// resetting, which would forget them. Registered before the test main's
// environment, so it is set up before JUCE starts and torn down after.
class WindowAtomsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        using OpenDisplay = void* (*) (const char*);
        using InternAtom = unsigned long (*) (void*, const char*, int);

        if (! xlib.open ("libX11.so.6"))
            return;
        auto openDisplay = reinterpret_cast<OpenDisplay> (xlib.getFunction ("XOpenDisplay"));
        auto internAtom = reinterpret_cast<InternAtom> (xlib.getFunction ("XInternAtom"));
        if (openDisplay == nullptr || internAtom == nullptr || (display = openDisplay (nullptr)) == nullptr)
            return;

        for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
                            "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
            internAtom (display, name, 0);
    }

    void TearDown() override
    {
        using CloseDisplay = int (*) (void*);
        if (display != nullptr)
            reinterpret_cast<CloseDisplay> (xlib.getFunction ("XCloseDisplay")) (display);
        display = nullptr;
    }

private:
    juce::DynamicLibrary xlib;
    void* display = nullptr;
};

inline ::testing::Environment* const windowAtomsEnvironment = ::testing::AddGlobalTestEnvironment (new WindowAtomsEnvironment());
} // namespace testing_support
