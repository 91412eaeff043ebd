/*
 * Pairs every input with every output of the same device name and deals the pairs of each name
 * into successive rounds. The caller pings a round's pairs, calls noteAnswer for each reply, then
 * asks for the next round, since pairsToPing skips pairs sharing a port with an earlier answer.
 * Answers become named pedals, and choose picks one for a scope.
 */
#include "core/PedalSearch.h"

#include "core/DeviceName.h"

#include <algorithm>
#include <map>

namespace core
{
namespace
{
bool contains (const std::vector<std::string>& identities, const std::string& identity)
{
    return std::find (identities.begin(), identities.end(), identity) != identities.end();
}

// The two ports' identities, in an order that cannot be confused with
// another pair's: each is prefixed by its length.
std::string identityOf (const Port& input, const Port& output)
{
    // Example: input "a b" with output "c" gives "3:a b 1:c", while "a" with "b c" gives "1:a 3:b
    // c", so the two pairs never match.
    return std::to_string (input.identity.size()) + ":" + input.identity + " " + std::to_string (output.identity.size()) + ":" + output.identity;
}

bool isAllowed (const Pedal& pedal, const PedalScope& scope)
{
    if (contains (scope.pedalsBeside, pedal.identity))
        return false;
    if (! scope.onlyName.empty() && pedal.name != scope.onlyName)
        return false;
    return scope.onlyIdentity.empty() || pedal.identity == scope.onlyIdentity;
}

PedalChoice taken (const std::vector<Pedal>& pedals, const Pedal& pedal)
{
    // The index is the pedal's place in answers, found from its address.
    return { SearchOutcome::taken, static_cast<int> (&pedal - pedals.data()) };
}
} // namespace

std::vector<Pedal> PedalScope::choosable (const std::vector<Pedal>& answered, const std::string& linkedIdentity) const
{
    // With no --port name every answer is offered; with one, only the pedal the link took, or none
    // when linkedIdentity is empty.
    if (onlyName.empty())
        return answered;

    std::vector<Pedal> linked;
    std::copy_if (answered.begin(), answered.end(), std::back_inserter (linked), [&linkedIdentity] (const Pedal& pedal) {
        return ! linkedIdentity.empty() && pedal.identity == linkedIdentity;
    });
    return linked;
}

PedalSearch::PedalSearch (std::vector<Port> inputsToUse, std::vector<Port> outputsToUse)
    : inputs (std::move (inputsToUse)),
      outputs (std::move (outputsToUse))
{
    std::map<std::string, size_t> pairsOfName;
    int order = 0;

    for (size_t i = 0; i < inputs.size(); ++i)
    {
        for (size_t j = 0; j < outputs.size(); ++j)
        {
            const auto name = deviceNameOf (inputs[i].name);
            if (name != deviceNameOf (outputs[j].name))
                continue;

            // pairsOfName counts the pairs of a name dealt so far, which names the round for the
            // next one: with two inputs and two outputs all named "X", the four pairs go to rounds
            // 0 to 3, while a pair named "Y" joins round 0.
            auto& round = pairsOfName[name];
            if (round == rounds.size())
                rounds.emplace_back();

            // order keeps growing across rounds, so it gives each pair its place in inputs x
            // outputs.
            rounds[round++].push_back ({ order++, static_cast<int> (i), static_cast<int> (j) });
        }
    }
}

int PedalSearch::roundCount() const
{
    return static_cast<int> (rounds.size());
}

std::vector<PortPairCandidate> PedalSearch::pairsToPing (int round) const
{
    std::vector<PortPairCandidate> pairs;
    if (round < 0 || round >= roundCount())
        return pairs;

    for (const auto& pair : rounds[static_cast<size_t> (round)])
        if (! sharesAPortWithAnswer (pair))
            pairs.push_back (pair);
    return pairs;
}

bool PedalSearch::sharesAPortWithAnswer (const PortPairCandidate& pair) const
{
    return std::any_of (answers.begin(), answers.end(), [&pair] (const Pedal& answer) {
        return answer.pair.input == pair.input || answer.pair.output == pair.output;
    });
}

void PedalSearch::noteAnswer (const PortPairCandidate& pair)
{
    // A pair counts only if a round dealt it with the same order and ports, and only once, so a
    // stray or repeated answer changes nothing.
    const auto same = [&pair] (const PortPairCandidate& dealt) { return dealt.order == pair.order && dealt.input == pair.input && dealt.output == pair.output; };
    const auto wasDealt = std::any_of (rounds.begin(), rounds.end(), [&same] (const auto& round) { return std::any_of (round.begin(), round.end(), same); });
    const auto known = std::any_of (answers.begin(), answers.end(), [&same] (const Pedal& answer) { return same (answer.pair); });
    if (! wasDealt || known)
        return;

    const auto& input = inputs[static_cast<size_t> (pair.input)];
    answers.push_back ({ deviceNameOf (input.name), identityOf (input, outputs[static_cast<size_t> (pair.output)]), pair });
    nameAnswers();
}

// In the order of the search; a name that answers more than once gets its
// count added from the second answer on, so that every pedal shown has a
// name of its own.
void PedalSearch::nameAnswers()
{
    // Names are given again from the start each time: a pedal named "X (2)" becomes "X" once an
    // earlier pair named "X" answers.
    std::sort (answers.begin(), answers.end(), [] (const Pedal& a, const Pedal& b) { return a.pair.order < b.pair.order; });

    std::map<std::string, int> answersOfName;
    for (auto& answer : answers)
    {
        const auto pairName = deviceNameOf (inputs[static_cast<size_t> (answer.pair.input)].name);
        const auto count = ++answersOfName[pairName];
        answer.name = count > 1 ? pairName + " (" + std::to_string (count) + ")" : pairName;
    }
}

const std::vector<Pedal>& PedalSearch::pedals() const
{
    return answers;
}

PedalChoice PedalSearch::choose (const PedalScope& scope) const
{
    std::vector<const Pedal*> allowed;
    for (const auto& pedal : answers)
        if (isAllowed (pedal, scope))
            allowed.push_back (&pedal);

    if (allowed.empty())
        return { SearchOutcome::noneAnswered, -1 };

    // After a restart, two allowed answers leave the restarted pedal unknown, so none is taken.
    if (scope.afterRestart && allowed.size() > 1)
        return { SearchOutcome::notIdentified, -1 };

    // The preferred identity wins wherever it stands; failing that, the allowed pedal first in
    // search order is taken.
    for (const auto* pedal : allowed)
        if (! scope.preferredIdentity.empty() && pedal->identity == scope.preferredIdentity)
            return taken (answers, *pedal);

    return taken (answers, *allowed.front());
}
} // namespace core
