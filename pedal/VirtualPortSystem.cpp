/*
 * Keeps the virtual inputs and outputs in lists sorted by id under portsLock, and the host's open
 * inputs with their callbacks under callbackLock. getInputs and getOutputs remember the ids in
 * listed order, and opening picks by index from that remembered list, so opening relies on an
 * earlier listing. What the host sends goes straight to an output's receiver on the sender's
 * thread. Device messages go through the DeliveryQueue and reach matching open inputs on its
 * thread. Port handles call closeInput and closeOutput when destroyed, and opens, closes and
 * failures go to a capped log.
 */
#include "pedal/VirtualPortSystem.h"

#include "pedal/VirtualInputPort.h"
#include "pedal/VirtualOutputPort.h"

#include <algorithm>

namespace pedal
{
VirtualPortSystem::VirtualPortSystem (timing::Clock& clock, Addressing addressingToUse)
    : addressing (addressingToUse),
      deliveries ([this] (int inputId, const juce::MidiMessage& message) { deliverToOpenInputs (inputId, message); }, clock)
{
}

VirtualPortSystem::~VirtualPortSystem() = default;

int VirtualPortSystem::addInput (const juce::String& name, bool opens)
{
    return addPort (inputs, name, nullptr, opens);
}

int VirtualPortSystem::addOutput (const juce::String& name, MidiSink* receiver, bool opens)
{
    return addPort (outputs, name, receiver, opens);
}

int VirtualPortSystem::addPort (std::vector<Port>& ports, const juce::String& name, MidiSink* receiver, bool opens)
{
    // Taking the id and inserting happen under one lock, so two threads cannot get the same id.
    const juce::ScopedLock sl (portsLock);
    const auto id = takeId();
    // Insertion keeps each list sorted by id. Inputs and outputs share one id space: with input 1,
    // output 2 and input 3, removing 1 and 2 and adding an input in lowestFree mode gives id 1,
    // placed before 3.
    const auto place = std::find_if (ports.begin(), ports.end(), [id] (const Port& port) { return port.id > id; });
    ports.insert (place, { id, name, receiver, opens });
    return id;
}

int VirtualPortSystem::takeId()
{
    if (addressing == Addressing::appended)
        return nextPortId++;

    const auto inUse = [this] (int id) {
        const auto hasId = [id] (const Port& port) { return port.id == id; };
        return std::any_of (inputs.begin(), inputs.end(), hasId) || std::any_of (outputs.begin(), outputs.end(), hasId);
    };
    int id = 1;
    while (inUse (id))
        ++id;
    return id;
}

void VirtualPortSystem::removePort (int portId)
{
    const juce::ScopedLock sl (portsLock);
    const auto hasId = [portId] (const Port& port) { return port.id == portId; };
    inputs.erase (std::remove_if (inputs.begin(), inputs.end(), hasId), inputs.end());
    outputs.erase (std::remove_if (outputs.begin(), outputs.end(), hasId), outputs.end());

    // portsLock is taken before callbackLock here, as in openInput. Ids start at 1, so setting an
    // open input's id to 0 means no delivery matches it, while its handle stays valid until
    // closed.
    const juce::ScopedLock callbacks (callbackLock);
    for (auto& open : openInputs)
        if (open.inputId == portId)
            open.inputId = 0;
}

void VirtualPortSystem::deliver (int inputId, const juce::MidiMessage& message)
{
    // Only queues the message; isIdle reports when the queue has handed everything on.
    deliveries.add (inputId, message);
}

bool VirtualPortSystem::isIdle() const
{
    return deliveries.isIdle();
}

juce::StringArray VirtualPortSystem::getLog() const
{
    const juce::ScopedLock sl (portsLock);
    return log;
}

juce::Array<juce::MidiDeviceInfo> VirtualPortSystem::getInputs()
{
    const juce::ScopedLock sl (portsLock);
    return listOf (inputs, listedInputIds);
}

juce::Array<juce::MidiDeviceInfo> VirtualPortSystem::getOutputs()
{
    const juce::ScopedLock sl (portsLock);
    return listOf (outputs, listedOutputIds);
}

juce::Array<juce::MidiDeviceInfo> VirtualPortSystem::listOf (const std::vector<Port>& ports, std::vector<int>& listedIds)
{
    juce::Array<juce::MidiDeviceInfo> listed;
    // Each listing replaces the remembered ids, so indices always refer to the latest listing.
    listedIds.clear();
    for (const auto& port : ports)
    {
        listed.add ({ port.name, "virtual " + juce::String (port.id) });
        listedIds.push_back (port.id);
    }
    return listed;
}

const VirtualPortSystem::Port* VirtualPortSystem::findOpenable (const std::vector<Port>& ports, const std::vector<int>& listedIds, int index, const juce::String& kind)
{
    // An index outside the latest listing yields no port and no log line.
    if (! juce::isPositiveAndBelow (index, static_cast<int> (listedIds.size())))
        return nullptr;

    // A port removed since it was listed is gone, as a device unplugged.
    const auto id = listedIds[static_cast<size_t> (index)];
    const auto found = std::find_if (ports.begin(), ports.end(), [id] (const Port& port) { return port.id == id; });
    if (found == ports.end())
        return nullptr;

    // Only a port made with opens false is logged as failed; a removed port returns null silently.
    if (! found->opens)
    {
        addLogLine ("failed " + kind + " " + juce::String (id));
        return nullptr;
    }

    return &*found;
}

std::unique_ptr<midi::InputPort> VirtualPortSystem::openInput (int index, juce::MidiInputCallback& callback)
{
    const juce::ScopedLock sl (portsLock);
    const auto* port = findOpenable (inputs, listedInputIds, index, "input");
    if (port == nullptr)
        return nullptr;

    auto opened = std::make_unique<VirtualInputPort> (*this, port->id);
    {
        const juce::ScopedLock callbacks (callbackLock);
        // Once registered, deliveries for this id reach the callback.
        openInputs.push_back ({ opened.get(), port->id, &callback });
    }
    addLogLine ("open input " + juce::String (port->id));
    return opened;
}

std::unique_ptr<midi::OutputPort> VirtualPortSystem::openOutput (int index)
{
    const juce::ScopedLock sl (portsLock);
    const auto* port = findOpenable (outputs, listedOutputIds, index, "output");
    if (port == nullptr)
        return nullptr;

    addLogLine ("open output " + juce::String (port->id));
    return std::make_unique<VirtualOutputPort> (*this, port->id);
}

void VirtualPortSystem::closeInput (const VirtualInputPort& port, int inputId)
{
    {
        // deliverToOpenInputs holds callbackLock while calling callbacks, so this erase waits for
        // a running callback and none runs afterwards.
        const juce::ScopedLock callbacks (callbackLock);
        openInputs.erase (std::remove_if (openInputs.begin(), openInputs.end(), [&port] (const OpenInput& open) { return open.port == &port; }),
                          openInputs.end());
    }

    const juce::ScopedLock sl (portsLock);
    addLogLine ("close input " + juce::String (inputId));
}

void VirtualPortSystem::closeOutput (int outputId)
{
    const juce::ScopedLock sl (portsLock);
    addLogLine ("close output " + juce::String (outputId));
}

void VirtualPortSystem::sendFromHost (int outputId, const juce::MidiMessage& message)
{
    MidiSink* receiver = nullptr;
    {
        const juce::ScopedLock sl (portsLock);
        const auto found = std::find_if (outputs.begin(), outputs.end(), [outputId] (const Port& port) { return port.id == outputId; });
        // An unknown output or a null receiver drops the message.
        if (found != outputs.end())
            receiver = found->receiver;
    }

    // The device may answer through deliver(); no lock of ours is held here.
    if (receiver != nullptr)
        receiver->receive (message);
}

void VirtualPortSystem::addLogLine (const juce::String& line)
{
    log.add (line);
    if (log.size() > maxLogLines)
        log.remove (0);
}

void VirtualPortSystem::deliverToOpenInputs (int inputId, const juce::MidiMessage& message)
{
    const juce::ScopedLock callbacks (callbackLock);
    for (const auto& open : openInputs)
        if (open.inputId == inputId)
            open.callback->handleIncomingMidiMessage (nullptr, message);
}
} // namespace pedal
