#pragma once

#include "controller/ControllerClient.h"

namespace model
{
struct ModelTag;
// The Model's endpoint.
using ModelInterface = controller::ControllerClient<ModelTag>;
} // namespace model
