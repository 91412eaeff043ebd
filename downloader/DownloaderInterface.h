#pragma once

#include "controller/ControllerClient.h"

namespace downloader
{
struct DownloaderTag;
// The Downloader's endpoint.
using DownloaderInterface = controller::ControllerClient<DownloaderTag>;
} // namespace downloader
