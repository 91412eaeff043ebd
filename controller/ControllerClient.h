#pragma once

#include "controller/ControllerIF.h"

namespace controller
{
// The endpoint shape that the Model, the Downloader and the view share: an
// endpoint with the link back to the Controller that every answer goes to.
// The tag gives each component an interface type of its own.
template <typename ComponentTag>
class ControllerClient : public Endpoint
{
public:
    explicit ControllerClient (ControllerIF* controllerToUse) : controller (controllerToUse) {}

protected:
    ControllerIF* const controller;
};
} // namespace controller
