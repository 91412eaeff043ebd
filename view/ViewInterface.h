#pragma once

#include "controller/ControllerClient.h"

namespace view
{
struct ViewTag;
// The view's endpoint: the main window, and inside it the update panel.
using ViewInterface = controller::ControllerClient<ViewTag>;
} // namespace view
