/*
 * Detects Wine and, only there, runs a timer that makes each window on the desktop paint its
 * pending repaints at once. startIfUnderWine is the only way to create one.
 */
#if defined(_WIN32)
 #define NOMINMAX
 #define WIN32_LEAN_AND_MEAN
 #include <windows.h>
#endif

#include "view/WineRepaintPump.h"

namespace view
{
namespace
{
constexpr int paintIntervalMs = 16; // about one frame of a 60 Hz display
} // namespace

std::unique_ptr<WineRepaintPump> WineRepaintPump::startIfUnderWine()
{
    if (! runsUnderWine())
        return nullptr;

    return std::unique_ptr<WineRepaintPump> (new WineRepaintPump());
}

bool WineRepaintPump::runsUnderWine()
{
#if defined(_WIN32)
    const auto ntdll = GetModuleHandleW (L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress (ntdll, "wine_get_version") != nullptr;
#else
    return false;
#endif
}

WineRepaintPump::WineRepaintPump()
{
    startTimer (paintIntervalMs);
}

WineRepaintPump::~WineRepaintPump()
{
    stopTimer();
}

void WineRepaintPump::timerCallback()
{
    auto& desktop = juce::Desktop::getInstance();

    // Walks the desktop's components from the last one down. Components without a peer have no
    // window to paint.
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* peer = desktop.getComponent (i)->getPeer())
            peer->performAnyPendingRepaintsNow();
}
} // namespace view
