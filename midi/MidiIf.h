#pragma once

#include "core/PedalSearch.h"
#include "protocol/UpdatePlan.h"

#include <juce_core/juce_core.h>

namespace midi
{
// The link to the pedal's MIDI port pair, as its one user, the Downloader,
// sees it. Calls are synchronous and come from one thread at a time.
class MidiIf
{
public:
    virtual ~MidiIf() = default;

    // How long findDevice waits for answers to its pings before its one look.
    static constexpr int pingAnswerWaitMs = protocol::UpdatePlan::pingAnswerWaitMs;

    // Pings every input/output pair of equal name with `modelId` and notes
    // every pedal that answers. The one that `scope` takes stays open.
    virtual core::SearchOutcome findDevice (int modelId, const core::PedalScope& scope) = 0;

    // The pedals that answered the last search, in the order of the search,
    // whether or not the scope allowed them.
    virtual std::vector<core::Pedal> getAnsweringPedals() = 0;

    // Every input and output the system lists at this moment, each name
    // marked with its direction; cheap enough to call about once a second,
    // and it opens no port.
    virtual juce::StringArray listPorts() = 0;

    // Closes whatever pair is open.
    virtual void close() = 0;

    // The name of the open pair; empty while none is open.
    virtual void getDeviceName (juce::String& name) = 0;

    // The identity of the open pair's ports; empty while none is open.
    virtual std::string getLinkedIdentity() = 0;

    // Sends `request` and waits up to `polls` looks, 10 ms apart, for reply
    // data. On success `reply` holds the SysEx data (without F0 and F7) of
    // the first reply frame that arrived after the request went out.
    virtual bool sendAndWait (const juce::Array<juce::uint8>& request, juce::Array<juce::uint8>& reply, int polls) = 0;

    // Sends a complete frame (starting with F0) unchanged, or wraps any other
    // byte sequence in F0 ... F7. False when no pair is open.
    virtual bool send (const juce::Array<juce::uint8>& bytes) = 0;

    // Empty while the computer has a MIDI system; otherwise what is missing,
    // in words for the user.
    virtual juce::String describeMissingSystem() { return {}; }
};
} // namespace midi
