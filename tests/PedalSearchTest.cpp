/*
 * Tests core::PedalSearch, which finds pedals by pinging pairs of an input port and an output port
 * in rounds and noting which pairs answer. It also tests choosing a pedal by PedalScope, reading
 * device names and the verdict texts. searchWith fakes the devices: port i on each side gets the
 * address "in i" or "out i", and only the pair (i, i) answers, for each i in answering. Names,
 * identities and choices are then read from pedals().
 */
#include "core/DeviceName.h"
#include "core/BootMode.h"
#include "core/PedalSearch.h"
#include "core/Texts.h"
#include "support/PedalScopes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using core::PedalScope;
using core::PedalSearch;
using core::SearchOutcome;

// Addresses count from 0 on each call, so a port's number in its address equals its index.
std::vector<core::Port> portsNamed (std::initializer_list<const char*> names, const std::string& direction)
{
    std::vector<core::Port> ports;
    int address = 0;
    for (const auto* name : names)
        ports.push_back ({ name, direction + " " + std::to_string (address++) });
    return ports;
}

// Pings every round; the devices at the places in `answering` answer on
// the pair of their own input and output. Returns the search with its
// answers noted.
PedalSearch searchWith (std::initializer_list<const char*> inputs, std::initializer_list<const char*> outputs, std::vector<int> answering)
{
    // Rounds run in order, and answers are noted between rounds, so an answer can take pairs out
    // of later rounds.
    PedalSearch search (portsNamed (inputs, "in"), portsNamed (outputs, "out"));
    for (int round = 0; round < search.roundCount(); ++round)
        for (const auto& pair : search.pairsToPing (round))
            if (pair.input == pair.output && std::find (answering.begin(), answering.end(), pair.input) != answering.end())
                search.noteAnswer (pair);
    return search;
}

std::vector<std::string> namesOf (const std::vector<core::Pedal>& pedals)
{
    std::vector<std::string> names (pedals.size());
    std::transform (pedals.begin(), pedals.end(), names.begin(), [] (const core::Pedal& pedal) { return pedal.name; });
    return names;
}
} // namespace

// Pairs of one name share no round; pairs of different names do.
TEST (PedalSearch, DealsPairsOfOneNameIntoRoundsOfTheirOwn)
{
    // Each side has two ports of one name, which give 2 × 2 = 4 pairings, and one port of another
    // name, which pairs only with itself. Pairs of different names share round 0. The remaining
    // same-name pairings (0, 2), (2, 0) and (2, 2) get one round each. Rounds outside 0 to 3 are
    // empty.
    const PedalSearch search (portsNamed ({ "Zorvy", "Other", "Zorvy" }, "in"), portsNamed ({ "Zorvy", "Other", "Zorvy" }, "out"));
    const auto pairsOf = [&search] (int round) {
        std::vector<std::pair<int, int>> pairs;
        for (const auto& pair : search.pairsToPing (round))
            pairs.emplace_back (pair.input, pair.output);
        return pairs;
    };

    ASSERT_EQ (search.roundCount(), 4) << "four pairings of the two Zorvys";
    EXPECT_EQ (pairsOf (0), (std::vector<std::pair<int, int>> { { 0, 0 }, { 1, 1 } }));
    EXPECT_EQ (pairsOf (1), (std::vector<std::pair<int, int>> { { 0, 2 } }));
    EXPECT_EQ (pairsOf (2), (std::vector<std::pair<int, int>> { { 2, 0 } }));
    EXPECT_EQ (pairsOf (3), (std::vector<std::pair<int, int>> { { 2, 2 } }));
    EXPECT_TRUE (pairsOf (4).empty());
    EXPECT_TRUE (pairsOf (-1).empty());
}

// The pair (0, 2) shares input 0 with the pair that answered in the first
// round: it is the same pedal, not another.
TEST (PedalSearch, PairSharingAPortWithAnAnswerIsNotPingedAgain)
{
    const auto search = searchWith ({ "Zorvy", "Zorvy" }, { "Zorvy", "Zorvy" }, { 0 });
    ASSERT_EQ (search.pedals().size(), 1u);
    for (const auto& pair : search.pairsToPing (1))
        EXPECT_NE (pair.input, 0);
}

TEST (PedalSearch, NamesAnswersInTheOrderOfTheSearchWithTheirCount)
{
    // The count suffix goes only on repeats of one name, in the order of answer: the second port
    // of the first name becomes "(2)", and the interleaved "Alpha" gets no suffix.
    const auto search = searchWith ({ "Zorvy", "Alpha", "Zorvy", "Zorvy" }, { "Zorvy", "Alpha", "Zorvy", "Zorvy" }, { 0, 1, 2, 3 });
    EXPECT_EQ (namesOf (search.pedals()), (std::vector<std::string> { "Zorvy", "Alpha", "Zorvy (2)", "Zorvy (3)" }));
}

// The identity names the pair's ports, so two pedals of one name differ, and
// a pedal keeps it whatever name its place in the search gives it.
TEST (PedalSearch, IdentityComesFromThePortsNotFromTheName)
{
    const auto search = searchWith ({ "Zorvy", "Zorvy" }, { "Zorvy", "Zorvy" }, { 0, 1 });
    ASSERT_EQ (search.pedals().size(), 2u);
    EXPECT_NE (search.pedals()[0].identity, search.pedals()[1].identity);

    // In both searches only pair (1, 1) answers, so each finds a single pedal with the bare name
    // and the ports "in 1" and "out 1". The two identities therefore match even though the first
    // ports differ.
    const auto secondAlone = searchWith ({ "Other", "Zorvy" }, { "Other", "Zorvy" }, { 1 });
    const auto thenFirst = searchWith ({ "Zorvy", "Zorvy" }, { "Zorvy", "Zorvy" }, { 1 });
    EXPECT_EQ (secondAlone.pedals()[0].name, thenFirst.pedals()[0].name);
    EXPECT_EQ (secondAlone.pedals()[0].identity, thenFirst.pedals()[0].identity) << "same ports, same identity";
}

TEST (PedalSearch, ChoosesByScope)
{
    // Answering: Alpha (in 0), Zorvy (in 1), Zorvy (2) (in 2).
    const auto search = searchWith ({ "Alpha", "Zorvy", "Zorvy" }, { "Alpha", "Zorvy", "Zorvy" }, { 0, 1, 2 });
    const auto identity = [&search] (size_t index) { return search.pedals()[index].identity; };
    using testing_support::scopeOf;

    struct Case
    {
        const char* what;
        PedalScope scope;
        SearchOutcome outcome;
        int pedal;
    };
    // pedal is an index into pedals(), or -1 when nothing is taken. In the cases after a restart,
    // the pedals not listed in the fourth argument are the ones counted. Listing 0 and 2 leaves
    // only 1, which is taken. Listing only 0 leaves 1 and 2, so the outcome is notIdentified.
    // Listing all three leaves none.
    const Case cases[] = {
        { "any: the first", {}, SearchOutcome::taken, 0 },
        { "the preferred", scopeOf ("", "", identity (2), {}), SearchOutcome::taken, 2 },
        { "a preferred that is not there: the first", scopeOf ("", "", "gone", {}), SearchOutcome::taken, 0 },
        { "by name", scopeOf ("Zorvy (2)", "", "", {}), SearchOutcome::taken, 2 },
        { "by a name that did not answer", scopeOf ("Beta", "", "", {}), SearchOutcome::noneAnswered, -1 },
        { "only the pedal shown", scopeOf ("", identity (1), "", {}), SearchOutcome::taken, 1 },
        { "the pedal shown is gone", scopeOf ("", "gone", "", {}), SearchOutcome::noneAnswered, -1 },
        { "never a pedal beside", scopeOf ("", "", identity (0), { identity (0) }), SearchOutcome::taken, 1 },
        { "after a restart, the one pedal not beside", scopeOf ("", "", "", { identity (0), identity (2) }, true), SearchOutcome::taken, 1 },
        { "after a restart, two pedals not beside: no guess", scopeOf ("", "", "", { identity (0) }, true), SearchOutcome::notIdentified, -1 },
        { "after a restart, only pedals beside", scopeOf ("", "", "", { identity (0), identity (1), identity (2) }, true), SearchOutcome::noneAnswered, -1 },
    };

    for (const auto& c : cases)
    {
        const auto choice = search.choose (c.scope);
        EXPECT_EQ (choice.outcome, c.outcome) << c.what;
        EXPECT_EQ (choice.pedal, c.pedal) << c.what;
    }
}

TEST (PedalSearch, OffersEveryPedalOrWithANameGivenOnlyTheLinkedOne)
{
    const auto search = searchWith ({ "Alpha", "Zorvy" }, { "Alpha", "Zorvy" }, { 0, 1 });
    PedalScope named;
    // With onlyName set, choosable returns only the pedal whose identity is passed, and nothing
    // when that identity is empty.
    named.onlyName = "Zorvy";

    EXPECT_EQ (namesOf (PedalScope().choosable (search.pedals(), "")), (std::vector<std::string> { "Alpha", "Zorvy" }));
    EXPECT_EQ (namesOf (named.choosable (search.pedals(), search.pedals()[1].identity)), (std::vector<std::string> { "Zorvy" }));
    EXPECT_TRUE (named.choosable (search.pedals(), "").empty());
}

TEST (PedalSearch, NotesOnlyAnswersOfPairsItDealt)
{
    PedalSearch search (portsNamed ({ "Zorvy", "Other" }, "in"), portsNamed ({ "Zorvy", "Other" }, "out"));
    // Ignored: indices past both port lists, a pair with -1 as its third value, and a pair of two
    // ports of different names.
    search.noteAnswer ({ 7, 3, 0 });
    search.noteAnswer ({ 0, 0, -1 });
    search.noteAnswer ({ 1, 0, 1 }); // a pair of two names
    EXPECT_TRUE (search.pedals().empty());

    const auto pair = search.pairsToPing (0).at (0);
    search.noteAnswer (pair);
    // Noting the same dealt pair twice still gives a single pedal.
    search.noteAnswer (pair);
    ASSERT_EQ (search.pedals().size(), 1u);
    EXPECT_EQ (search.pedals()[0].name, "Zorvy");
}

// Firefox on Linux names a port "client:port address"; the device is the
// port's part, as JUCE and Chromium name it.
TEST (DeviceName, IsThePortsPartOfANameWithClientAndAddress)
{
    // "pedal-out:Zorvy boot 129:0" gives "Zorvy boot": the client before the colon and the
    // trailing numeric address are removed. A name is kept whole when it lacks a client, when its
    // address is not numeric, or when its client is empty.
    const struct
    {
        const char* portName;
        const char* device;
    } cases[] = {
        { "pedal-out:Zorvy boot 129:0", "Zorvy boot" },
        { "Zorvy:Zorvy MIDI 1 20:0", "Zorvy MIDI 1" },
        { "boot-helper:Zorvy 128:0", "Zorvy" },
        { "Zorvy boot", "Zorvy boot" },
        { "Zorvy boot 129:0", "Zorvy boot 129:0" },
        { "a:b 12:x", "a:b 12:x" },
        { ":Zorvy 1:0", ":Zorvy 1:0" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (core::deviceNameOf (c.portName), c.device) << c.portName;
}

// A pedal whose two directions are two clients, as the emulator's are, pairs
// by its device's name; a client's name never makes a pedal in normal mode
// look like one in boot mode.
TEST (PedalSearch, PairsAndNamesPortsByTheirDevice)
{
    // The client parts differ across the two sides, but the device parts match, so one round pairs
    // the ports by device. Both pairs answer and give two pedals named by their devices.
    auto search = PedalSearch ({ { "pedal-out:Zorvy boot 129:0", "129:0" }, { "boot-tool:Zorvy 131:0", "131:0" } },
                               { { "pedal-in:Zorvy boot 128:0", "128:0" }, { "boot-tool:Zorvy 131:0", "131:0" } });
    ASSERT_EQ (search.roundCount(), 1);
    for (const auto& pair : search.pairsToPing (0))
        search.noteAnswer (pair);

    ASSERT_EQ (namesOf (search.pedals()), (std::vector<std::string> { "Zorvy boot", "Zorvy" }));
    EXPECT_TRUE (core::isBootModeName (search.pedals()[0].name));
    EXPECT_FALSE (core::isBootModeName (search.pedals()[1].name));
}

TEST (Texts, EveryFailingVerdictSaysTheFailureFirst)
{
    using core::Verdict;
    EXPECT_EQ (core::Texts::verdict (Verdict::succeeded), "Firmware upgrade successful");
    EXPECT_EQ (core::Texts::verdict (Verdict::failed), "Firmware upgrade failed. Please try again");
    // rfind at position 0 returning 0 means the text starts with the failed text followed by " (".
    for (const auto verdict : { Verdict::notInBootMode, Verdict::pedalGone, Verdict::pedalNotIdentified })
        EXPECT_EQ (core::Texts::verdict (verdict).rfind ("Firmware upgrade failed. Please try again (", 0), 0u);
}
