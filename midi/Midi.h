#pragma once

#include "midi/MidiIf.h"
#include "midi/PortPair.h"
#include "midi/PortSystem.h"
#include "timing/Clock.h"

#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace midi
{
// The link to the pedal over a pair of MIDI ports of equal name.
//
// The search pings every candidate pair at once and looks once; each pair
// notes its own ping answer (PortPair), and hands on the replies, which come
// to replyArrived on the port system's thread. It shares the reply
// flag and buffer with the caller's thread: the flag is an atomic, the buffer
// sits behind `replyLock`, which is held only for a copy and never while a
// port is opened or closed, because closing a port waits for a callback that
// is running.
class Midi : public ReplyReceiver, public MidiIf
{
public:
    // The waits for ping answers and replies go through `clock`.
    Midi (std::unique_ptr<PortSystem> portSystem, timing::Clock& clock);
    ~Midi() override;

    core::SearchOutcome findDevice (int modelId, const core::PedalScope& scope) override;
    std::vector<core::Pedal> getAnsweringPedals() override;
    juce::StringArray listPorts() override;
    // The destructor closes with this class's own close, on purpose.
    // cppcheck-suppress virtualCallInConstructor
    void close() override;
    void getDeviceName (juce::String& name) override;
    std::string getLinkedIdentity() override;
    bool sendAndWait (const juce::Array<juce::uint8>& request, juce::Array<juce::uint8>& reply, int polls) override;
    bool send (const juce::Array<juce::uint8>& bytes) override;
    juce::String describeMissingSystem() override;

    // Called on the port system's thread, by the pair it came in on.
    void replyArrived (const juce::uint8* data, int size) override;

    // The bytes held for replies at this moment; never more than maxReplyBufferSize.
    int getReplyBufferSize() const;

    // A flood of matching SysEx must not make memory grow: what does not fit is dropped.
    static constexpr int maxReplyBufferSize = 64 * 1024;
    static constexpr int pollIntervalMs = 10;

private:
    // The open pairs of the pedals that answered, by their place in the
    // search's order.
    using AnsweredPairs = std::map<int, std::unique_ptr<PortPair>>;

    bool pingRound (core::PedalSearch& search, int round, AnsweredPairs& answered);
    void clearReplies();
    void copyFirstReplyFrame (juce::Array<juce::uint8>& reply);
    bool isOpen() const;

    std::unique_ptr<PortSystem> portSystem;
    timing::Clock& clock;
    std::atomic<int> modelId { 0 };
    std::atomic<bool> replyReceived { false };
    juce::CriticalSection replyLock;
    juce::Array<juce::uint8> replyBuffer;
    // Where the first reply frame in the buffer ends; later ones follow it.
    int firstReplyFrameSize = 0;
    juce::String deviceName;
    std::string linkedIdentity;
    std::vector<core::Pedal> answeringPedals;
    std::unique_ptr<PortPair> pair;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Midi)
};
} // namespace midi
