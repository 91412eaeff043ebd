#pragma once

#include "midi/MidiIf.h"
#include "midi/PortPair.h"
#include "midi/PortSystem.h"
#include "timing/Clock.h"

#include <atomic>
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

    bool findDevice (int modelId, const SearchScope& scope) override;
    juce::StringArray getAnsweringDevices() override;
    juce::StringArray listPorts() override;
    // The destructor closes with this class's own close, on purpose.
    // cppcheck-suppress virtualCallInConstructor
    void close() override;
    void getDeviceName (juce::String& name) override;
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
    struct Candidate
    {
        // Place in the order inputs x outputs, which decides between answers.
        int order;
        int input;
        int output;
        juce::String name;
    };

    struct Answer
    {
        std::unique_ptr<PortPair> pair;
        const Candidate* candidate;
        juce::String name;
    };

    using Round = std::vector<Candidate>;

    static std::vector<Round> dealIntoRounds (const juce::StringArray& inputNames, const juce::StringArray& outputNames);
    bool pingRound (const Round& round, std::vector<Answer>& answers);
    static bool sharesAPort (const Candidate& candidate, const std::vector<Answer>& answers);
    static void nameAnswers (std::vector<Answer>& answers);
    static Answer* chooseAnswer (std::vector<Answer>& answers, const SearchScope& scope);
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
    juce::StringArray answeringDevices;
    std::unique_ptr<PortPair> pair;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Midi)
};
} // namespace midi
