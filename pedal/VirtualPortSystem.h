#pragma once

#include "midi/PortSystem.h"
#include "pedal/DeliveryQueue.h"
#include "pedal/MidiSink.h"
#include "timing/Clock.h"

#include <vector>

namespace pedal
{
class VirtualInputPort;
class VirtualOutputPort;

// MIDI ports that exist only in this process, for tests and the demo. Devices
// add and remove ports; the host lists, opens and uses them as it would the
// system's. Messages from devices reach the host's open inputs on a thread of
// the port system, as JUCE's MIDI thread delivers them: under a lock that
// closing an input also takes, so no callback runs after an input has been
// closed and closing waits for a callback that is running.
//
// Devices given as receivers must outlive every use of their outputs.
class VirtualPortSystem : public midi::PortSystem
{
public:
    // Where a new port goes. `appended`: at the end of its list, under an id
    // never used before. `lowestFree`: as ALSA places a device plugged in,
    // under the lowest id not in use, its lists in the order of ids; so a
    // device plugged in again may come before one that stayed.
    enum class Addressing
    {
        appended,
        lowestFree
    };

    // Its thread waits for work on `clock`.
    explicit VirtualPortSystem (timing::Clock& clock, Addressing addressing = Addressing::appended);
    ~VirtualPortSystem() override;

    // Adds a port at the end of the host's input or output list and returns
    // its id. What the host sends on an output goes to `receiver` (none: the
    // messages go nowhere). A port made with `opens` false fails to open.
    // Called on any thread.
    int addInput (const juce::String& name, bool opens = true);
    int addOutput (const juce::String& name, MidiSink* receiver, bool opens = true);

    // Takes a port off its list; ports of it that are open fall silent.
    void removePort (int portId);

    // Sends `message` from a device to the host on input `inputId`. Called
    // on any thread; delivered on the port system's thread.
    void deliver (int inputId, const juce::MidiMessage& message);

    // Whether every message passed to deliver has been handed on.
    bool isIdle() const;

    // The host's opening and closing of ports, in order: "open input 3",
    // "close output 4", "failed input 5" (a port that would not open).
    juce::StringArray getLog() const;

    // Each port's identifier is its id, as "virtual <id>".
    juce::Array<juce::MidiDeviceInfo> getInputs() override;
    juce::Array<juce::MidiDeviceInfo> getOutputs() override;
    std::unique_ptr<midi::InputPort> openInput (int index, juce::MidiInputCallback& callback) override;
    std::unique_ptr<midi::OutputPort> openOutput (int index) override;

    static constexpr int maxLogLines = 1024;

private:
    friend class VirtualInputPort;
    friend class VirtualOutputPort;

    struct Port
    {
        int id;
        juce::String name;
        MidiSink* receiver;
        bool opens;
    };

    struct OpenInput
    {
        const VirtualInputPort* port;
        int inputId;
        juce::MidiInputCallback* callback;
    };

    int addPort (std::vector<Port>& ports, const juce::String& name, MidiSink* receiver, bool opens);
    const Port* findOpenable (const std::vector<Port>& ports, const std::vector<int>& listedIds, int index, const juce::String& kind);
    void closeInput (const VirtualInputPort& port, int inputId);
    void closeOutput (int outputId);
    void sendFromHost (int outputId, const juce::MidiMessage& message);
    void addLogLine (const juce::String& line);
    void deliverToOpenInputs (int inputId, const juce::MidiMessage& message);

    int takeId();
    static juce::Array<juce::MidiDeviceInfo> listOf (const std::vector<Port>& ports, std::vector<int>& listedIds);

    juce::CriticalSection portsLock;
    std::vector<Port> inputs;
    std::vector<Port> outputs;
    std::vector<int> listedInputIds;
    std::vector<int> listedOutputIds;
    const Addressing addressing;
    int nextPortId = 1;
    juce::StringArray log;

    juce::CriticalSection callbackLock;
    std::vector<OpenInput> openInputs;

    // Last, so that its thread has stopped before the rest goes.
    DeliveryQueue deliveries;
};
} // namespace pedal
