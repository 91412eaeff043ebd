#pragma once

#include "engine/UpdateSession.h"
#include "pedal/ScenarioDevices.h"
#include "support/MessageLoop.h"
#include "support/RecordingEndpoint.h"
#include "support/WireBytes.h"
#include "support/SimulatedClock.h"

namespace testing_support
{
constexpr const char* successText = "Firmware upgrade successful";
constexpr const char* failureText = "Firmware upgrade failed. Please try again";
constexpr const char* notInBootModeFailureText = "Firmware upgrade failed. Please try again (Device is not in boot mode)";
constexpr const char* pedalGoneFailureText = "Firmware upgrade failed. Please try again (Device is no longer connected)";

// The status texts that give a verdict; a stand-in's notice is none.
inline juce::StringArray verdictsIn (const Recording<view::ViewInterface>& view)
{
    juce::StringArray texts;
    for (const auto& m : view.received)
        if (m->getCode() == message::MessageCode::textMessage)
            if (const auto& text = static_cast<const message::TextMessage&> (*m).text; text == successText || text.startsWith (failureText))
                texts.add (text);
    return texts;
}

// The window's place in a whole run: keeps what the Controller shows, and
// posts what the user asks.
class RecordingView : public Recording<view::ViewInterface>
{
public:
    using Recording::Recording;

    void ask (message::BaseMessage* request) { controller->post (request); }
};

// The program's update session with a recording endpoint in the window's
// place, and the virtual pedal's ports as the operating system's. Made with
// a SimulatedClock, every party waits on it, with the program's and the
// pedal's own times; made with the real clock, it takes real time.
struct UpdateRun
{
    static constexpr juce::uint8 beginCommand = 0x51;
    static constexpr juce::uint8 blockCommand = 0x52;
    static constexpr int commandIndex = 6; // in a frame, counted from F0

    UpdateRun (pedal::Scenario scenario, protocol::RunKind kind, SimulatedClock& simulatedClock, const pedal::PedalTimings& timings = {})
        : UpdateRun (scenario, engine::SessionOptions().withRun (kind), simulatedClock, &simulatedClock, timings)
    {
    }

    UpdateRun (pedal::Scenario scenario, const engine::SessionOptions& options, SimulatedClock& simulatedClock)
        : UpdateRun (scenario, options, simulatedClock, &simulatedClock, {})
    {
    }

    UpdateRun (pedal::Scenario scenario, const engine::SessionOptions& options, timing::Clock& clockToUse, SimulatedClock* simulatedClock,
               const pedal::PedalTimings& timings)
        : simulated (simulatedClock),
          ports (new pedal::VirtualPortSystem (clockToUse)),
          session (std::unique_ptr<midi::PortSystem> (ports), clockToUse, options),
          devices (scenario, *ports, clockToUse, timings)
    {
        session.whenClosed ([this] { closed = true; });
    }

    ~UpdateRun() { session.stop(); }
    UpdateRun (const UpdateRun&) = delete;
    UpdateRun& operator= (const UpdateRun&) = delete;

    // Runs the message loop, and lets simulated time pass if the run has it,
    // until `condition` holds or `timeoutMs` of real time have passed.
    bool waitUntil (const std::function<bool()>& condition, int timeoutMs = 60000)
    {
        return simulated != nullptr ? runUntil (*simulated, condition, timeoutMs) : runUntil (condition, timeoutMs);
    }

    bool waitForStartUpSearch()
    {
        return waitUntil ([this] { return received (message::MessageCode::deviceFound) + received (message::MessageCode::deviceNotFound) > 0; }, 10000);
    }

    bool waitForVerdicts (int count, int timeoutMs = 60000)
    {
        return waitUntil ([this, count] { return verdicts().size() == count; }, timeoutMs);
    }

    // An automatic run ends with the Controller's own CloseRequest, which
    // clears its links.
    bool waitForRunToEnd (int timeoutMs = 60000)
    {
        return waitUntil ([this] { return closed; }, timeoutMs);
    }

    // What the user pressing the update button posts.
    void pressUpdate() { view.ask (new message::UpdateRequest()); }

    juce::StringArray verdicts() const { return verdictsIn (view); }

    int received (message::MessageCode code) const
    {
        const auto codes = view.codes();
        return static_cast<int> (std::count (codes.begin(), codes.end(), code));
    }

    juce::String foundName() const
    {
        const auto names = foundNames();
        return names.isEmpty() ? juce::String() : names[0];
    }

    // Every name the view was shown, in order.
    juce::StringArray foundNames() const
    {
        juce::StringArray names;
        for (const auto& m : view.received)
            if (m->getCode() == message::MessageCode::deviceFound)
                names.add (static_cast<const message::DeviceFound&> (*m).deviceName);
        return names;
    }

    // What the device line shows last: the pedal's name, "Not found", or
    // nothing before the first search has ended.
    juce::String deviceShown() const
    {
        juce::String shown;
        for (const auto& m : view.received)
            if (m->getCode() == message::MessageCode::deviceFound)
                shown = static_cast<const message::DeviceFound&> (*m).deviceName;
            else if (m->getCode() == message::MessageCode::deviceNotFound)
                shown = "Not found";
        return shown;
    }

    // The progress the bar shows last; -1 before any.
    double lastProgressShown() const
    {
        double progress = -1.0;
        for (const auto& m : view.received)
            if (m->getCode() == message::MessageCode::progressUpdate)
                progress = static_cast<const message::ProgressUpdate&> (*m).progress;
        return progress;
    }

    // Whether the update button was last enabled.
    bool updateButtonEnabled() const
    {
        bool enabled = true;
        for (const auto& m : view.received)
            if (m->getCode() == message::MessageCode::updateButtonEnable || m->getCode() == message::MessageCode::updateButtonDisable)
                enabled = m->getCode() == message::MessageCode::updateButtonEnable;
        return enabled;
    }

    bool pedalHasEvent (const juce::String& text) const
    {
        for (const auto& event : devices.getPedal()->getRecord().getEvents())
            if (event.text.contains (text))
                return true;
        return false;
    }

    // The pedals the view was last offered to choose from.
    juce::StringArray lastDeviceList() const
    {
        juce::StringArray names;
        for (const auto& m : view.received)
            if (m->getCode() == message::MessageCode::deviceList)
                names = static_cast<const message::DeviceList&> (*m).deviceNames;
        return names;
    }

    // The update frames that the pedal received, in arrival order.
    std::vector<juce::Array<juce::uint8>> updateFramesReceived() const
    {
        return updateFramesReceivedBy (*devices.getPedal());
    }

    static std::vector<juce::Array<juce::uint8>> updateFramesReceivedBy (const pedal::VirtualPedal& pedal)
    {
        std::vector<juce::Array<juce::uint8>> frames;
        for (const auto& frame : pedal.getRecord().getFrames())
            if (frame.bytes.size() > commandIndex && (frame.bytes[commandIndex] == beginCommand || frame.bytes[commandIndex] == blockCommand))
                frames.push_back (frame.bytes);
        return frames;
    }

    // The stored image cut into its frames.
    static std::vector<juce::Array<juce::uint8>> imageFrames()
    {
        const model::FirmwareClass firmware;
        std::vector<juce::Array<juce::uint8>> frames;
        for (const auto& frame : wire::cutAfterEachF7 (firmware.getData(), firmware.getSize()).frames)
            frames.emplace_back (frame.data(), static_cast<int> (frame.size()));
        return frames;
    }

    SimulatedClock* const simulated;
    // Owned by the session's link.
    pedal::VirtualPortSystem* ports;
    engine::UpdateSession session;
    // Before the ports go, the devices on them go.
    pedal::ScenarioDevices devices;
    bool closed = false;
    // Made, and the run started, once the pedal's devices are there.
    RecordingView& view { session.start<RecordingView>() };
};
} // namespace testing_support
