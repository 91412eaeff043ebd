/*
 * Ties an opened input to its port system, which drops its callback and logs the close when the
 * handle is destroyed.
 */
#include "pedal/VirtualInputPort.h"

#include "pedal/VirtualPortSystem.h"

namespace pedal
{
VirtualInputPort::VirtualInputPort (VirtualPortSystem& portSystem, int id)
    : system (portSystem),
      inputId (id)
{
}

VirtualInputPort::~VirtualInputPort()
{
    system.closeInput (*this, inputId);
}
} // namespace pedal
