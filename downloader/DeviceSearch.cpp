#include "downloader/DeviceSearch.h"

#include "message/Messages.h"

namespace downloader
{
DeviceSearch::DeviceSearch (controller::ControllerIF* controllerToUse, midi::MidiIf* midiToUse)
    : juce::Thread ("Device search"),
      controller (controllerToUse),
      midi (midiToUse)
{
}

DeviceSearch::~DeviceSearch()
{
    stop();
}

void DeviceSearch::start (juce::uint8 newModelId)
{
    waitUntilDone();
    modelId = newModelId;
    startThread();
}

void DeviceSearch::waitUntilDone()
{
    // Also past the end of run(): JUCE marks the thread stopped only after
    // it, and startThread would do nothing until then.
    waitForThreadToExit (-1);
}

void DeviceSearch::stop()
{
    stopThread (stopTimeoutMs);
}

void DeviceSearch::run()
{
    const bool found = midi->findDevice (modelId);
    if (threadShouldExit())
        return;

    if (found)
    {
        juce::String name;
        midi->getDeviceName (name);
        controller->post (new message::DeviceFound (name));
    }
    else
    {
        controller->post (new message::DeviceNotFound());
    }
}
} // namespace downloader
