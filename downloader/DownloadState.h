#pragma once

#include <juce_core/juce_core.h>

namespace downloader
{
// The step that the transfer's run loop performs next.
enum class DownloadState : juce::int32
{
    SendFirstPackage = 0,
    WaitAfterFirstPackage = 1,
    SendPackages = 2,
    Reconnect = 3,
    ReadSvnNumber = 4
};
} // namespace downloader
