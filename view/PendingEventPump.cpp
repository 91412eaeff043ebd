#include "view/PendingEventPump.h"

#if JUCE_LINUX || JUCE_BSD
    #include <juce_events/native/juce_linux_EventLoopInternal.h>

    #include <sys/socket.h>
    #include <sys/un.h>

    #include <cstddef>
#endif

namespace view
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
// JUCE's message queue listens on one end of an unnamed socket pair; its
// handler dispatches the queued messages, which must not run nested inside
// a timer. The display connection's peer is the X server, which has a name.
bool hasNamedPeer (int fd)
{
    sockaddr_un peer {};
    auto length = static_cast<socklen_t> (sizeof (peer));
    if (getpeername (fd, reinterpret_cast<sockaddr*> (&peer), &length) != 0)
        return false;

    return length > static_cast<socklen_t> (offsetof (sockaddr_un, sun_path)) || peer.sun_family != AF_UNIX;
}
} // namespace
#endif

PendingEventPump::PendingEventPump ([[maybe_unused]] juce::Component& window)
#if JUCE_LINUX || JUCE_BSD
        : frameCallbacks (&window, [this] { pumpWhenDue(); })
#endif
{
}

void PendingEventPump::pumpWhenDue()
{
#if JUCE_LINUX || JUCE_BSD
    const auto now = juce::Time::getMillisecondCounter();
    if (now - lastPumpMs < intervalMs)
        return;

    lastPumpMs = now;
    for (const auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
        if (hasNamedPeer (fd))
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
#endif
}
} // namespace view
