/*
 * Forwards what the host sends on an opened output to its port system, which hands it to that
 * output's receiver; destroying the handle only logs the close.
 */
#include "pedal/VirtualOutputPort.h"

#include "pedal/VirtualPortSystem.h"

namespace pedal
{
VirtualOutputPort::VirtualOutputPort (VirtualPortSystem& portSystem, int id)
    : system (portSystem),
      outputId (id)
{
}

VirtualOutputPort::~VirtualOutputPort()
{
    system.closeOutput (outputId);
}

void VirtualOutputPort::send (const juce::MidiMessage& message)
{
    system.sendFromHost (outputId, message);
}
} // namespace pedal
