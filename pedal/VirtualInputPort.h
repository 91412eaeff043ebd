#pragma once

#include "midi/PortSystem.h"

namespace pedal
{
class VirtualPortSystem;

// An open input of the virtual port system; closing it waits for a callback
// that is running.
class VirtualInputPort : public midi::InputPort
{
public:
    VirtualInputPort (VirtualPortSystem& system, int inputId);
    ~VirtualInputPort() override;

private:
    VirtualPortSystem& system;
    const int inputId;
};
} // namespace pedal
