#pragma once

#include <string>
#include <vector>

namespace core
{
// A MIDI port as the platform lists it: the name that users see, and the
// identity that the platform gives the port (an ALSA client and port, a
// Web MIDI port id). Names repeat; identities do not.
struct Port
{
    std::string name;
    std::string identity;
};

// An input and an output of one device name (deviceNameOf), at their places
// in the lists: a pedal, if it answers the ping.
struct PortPairCandidate
{
    // Place in the order inputs x outputs, which decides between answers.
    int order;
    int input;
    int output;
};

// A pedal that answered a search.
struct Pedal
{
    // For the user: the pair's name, and from the second answer under one
    // name on, its count (" (2)"). Given by position, so it may change from
    // one search to the next.
    std::string name;
    // For the program: the identities of the pair's two ports.
    std::string identity;
    PortPairCandidate pair;
};

// Which of the pedals that answered a search may be taken.
struct PedalScope
{
    // Only the pedal of this name, as a search lists it (the command line's
    // --port); empty: any.
    std::string onlyName;
    // Only this pedal: the one shown when the update was asked for.
    std::string onlyIdentity;
    // Taken when it answers; otherwise the first allowed pedal is.
    std::string preferredIdentity;
    // The search after an update's restart: the pedals that answered beside
    // the updated one are never it, and of the others exactly one must
    // answer, since the restarted pedal may come back under any name.
    bool afterRestart = false;
    std::vector<std::string> pedalsBeside;

    // Of the pedals that answered, those offered to choose from, the link
    // having taken `linkedIdentity` (empty: none).
    std::vector<Pedal> choosable (const std::vector<Pedal>& answered, const std::string& linkedIdentity) const;
};

enum class SearchOutcome
{
    taken,
    noneAnswered,
    // More than one pedal may be the one looked for: none is taken.
    notIdentified
};

struct PedalChoice
{
    SearchOutcome outcome;
    // Index into the search's pedals; -1 unless taken.
    int pedal;
};

// One search for the pedal, without its I/O: the caller lists the ports,
// opens and pings the pairs of each round, notes which answered, and asks
// which pedal to take.
//
// An answer cannot tell which of two equally named outputs was pinged, so
// pairs that share a name are dealt into rounds, one pair per name per round;
// pairs of different names share a round. With unique names, as on most
// computers, the whole search is one round.
class PedalSearch
{
public:
    PedalSearch (std::vector<Port> inputs, std::vector<Port> outputs);

    int roundCount() const;

    // The pairs of `round` to open and ping: a pair that shares a port with
    // a pedal that answered in an earlier round is not another pedal.
    std::vector<PortPairCandidate> pairsToPing (int round) const;

    void noteAnswer (const PortPairCandidate& pair);

    // The pedals that answered, in the order of the search.
    const std::vector<Pedal>& pedals() const;

    PedalChoice choose (const PedalScope& scope) const;

private:
    bool sharesAPortWithAnswer (const PortPairCandidate& pair) const;
    void nameAnswers();

    std::vector<Port> inputs;
    std::vector<Port> outputs;
    std::vector<std::vector<PortPairCandidate>> rounds;
    std::vector<Pedal> answers;
};
} // namespace core
