#pragma once

#include "controller/Endpoint.h"

namespace controller
{
// The Controller's endpoint: the one place where the other components post
// their messages.
class ControllerIF : public Endpoint
{
};
} // namespace controller
