#pragma once

#include "model/FirmwareBaseClass.h"

namespace model
{
// The one image that the program carries. Its bytes and its three values are
// compiled in from the image file that the build is configured with
// (ZORVY_FIRMWARE_IMAGE and its companions, see cmake/Firmware.cmake).
class FirmwareClass final : public FirmwareBaseClass
{
public:
    FirmwareClass();

    // Whether the build carries its own stand-in release instead of the
    // makers' firmware.
    bool isStandIn() const override;
};
} // namespace model
