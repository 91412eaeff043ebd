/*
 * Checks two rules of the message classes: each concrete class reports a fixed integer type code,
 * and equals holds only when the code and every payload field match. Both tests are table-driven.
 * Each row holds factories that build fresh messages on the heap, and the loop wraps each one in a
 * juce::Message::Ptr so that reference counting frees it after the check. Equality is checked in
 * both directions, so a row also fails if equals is not symmetric.
 */
#include "message/Messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace message;

namespace
{
// Builds a JUCE byte array from a brace list so byte payloads can be written inline; the size is
// narrowed to int because juce::Array counts its elements as int.
juce::Array<juce::uint8> bytes (std::initializer_list<juce::uint8> values)
{
    return juce::Array<juce::uint8> (values.begin(), static_cast<int> (values.size()));
}

// One row of the type-code table: a factory for a new message and the code its type field must
// hold.
struct CodeCase
{
    // Returns a raw pointer with no owner; the test loop hands it to a reference-counted pointer
    // at once.
    std::function<BaseMessage*()> make;
    juce::int32 code;
};

// One row of the equality table; `what` names the row in a failure, and `equal` is the result
// expected from both a.equals(b) and b.equals(a).
struct EqualsCase
{
    const char* what;
    std::function<BaseMessage*()> a;
    std::function<BaseMessage*()> b;
    bool equal;
};
} // namespace

TEST (Messages, EveryClassCarriesItsFixedCode)
{
    // Where a constructor needs a payload, any value will do here, since only the type field is
    // read.
    const CodeCase cases[] = {
        { [] { return new HelpRequest(); }, 0 },
        { [] { return new HelpResponse ("h"); }, 1 },
        { [] { return new CloseRequest(); }, 2 },
        { [] { return new UpdateRequest(); }, 3 },
        { [] { return new ProductInfoRequest(); }, 4 },
        { [] { return new ProductInfoResponse ("p"); }, 5 },
        { [] { return new UpdateButtonEnable(); }, 6 },
        { [] { return new UpdateButtonDisable(); }, 7 },
        { [] { return new TextMessage ("t"); }, 10 },
        { [] { return new NextPackageRequest(); }, 11 },
        { [] { return new NextPackageResponse (0, 0, {}); }, 12 },
        { [] { return new ProgressUpdate (0.5); }, 13 },
        { [] { return new ModelIdRequest(); }, 14 },
        { [] { return new ModelIdResponse (0x1b); }, 15 },
        { [] { return new SVNUpdate (1162, 3); }, 16 },
        { [] { return new SVNNumberRequest(); }, 17 },
        { [] { return new DeviceNotFound(); }, 19 },
        { [] { return new DeviceFound ("Zorvy boot"); }, 20 },
        { [] { return new UpdateStatus (0); }, 21 },
        { [] { return new UpdateUnderWay (UpdateUnderWay::Part::sending, 38); }, 22 },
    };

    for (const auto& c : cases)
    {
        // Holding the new message in a Ptr before use frees it at the end of each iteration,
        // whether or not the expectation passes.
        juce::Message::Ptr owner (c.make());
        // Ptr yields a juce::Message, so the reference is cast down to BaseMessage to reach its
        // type field; this relies on every factory returning a BaseMessage subclass.
        EXPECT_EQ (static_cast<BaseMessage&> (*owner).type, c.code);
    }
}

TEST (Messages, EqualsComparesCodeThenEveryPayloadField)
{
    // A quiet NaN compares unequal to itself under IEEE rules, so two progress updates carrying it
    // are expected to differ; the lambdas capture it by value.
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    // Rows pair objects that differ in exactly one thing: the code, a text, a number, one byte or
    // the length of a byte array, or an enum value. The cross-class row shows that a matching
    // payload does not make messages of different codes equal.
    const EqualsCase cases[] = {
        { "payload-less, same code", [] { return new HelpRequest(); }, [] { return new HelpRequest(); }, true },
        { "payload-less, other code", [] { return new HelpRequest(); }, [] { return new CloseRequest(); }, false },
        { "same text, other class", [] { return new TextMessage ("x"); }, [] { return new HelpResponse ("x"); }, false },
        { "text is case-sensitive", [] { return new TextMessage ("Boot"); }, [] { return new TextMessage ("boot"); }, false },
        { "empty texts", [] { return new TextMessage (""); }, [] { return new TextMessage (juce::String()); }, true },
        { "svn, other source", [] { return new SVNUpdate (1162, 2); }, [] { return new SVNUpdate (1162, 3); }, false },
        { "svn, same", [] { return new SVNUpdate (1162, 2); }, [] { return new SVNUpdate (1162, 2); }, true },
        { "progress, same", [] { return new ProgressUpdate (0.6); }, [] { return new ProgressUpdate (0.6); }, true },
        { "progress, NaN", [nan] { return new ProgressUpdate (nan); }, [nan] { return new ProgressUpdate (nan); }, false },
        { "package, other byte", [] { return new NextPackageResponse (1, 371, bytes ({ 0xf0, 0xf7 })); },
          [] { return new NextPackageResponse (1, 371, bytes ({ 0xf0, 0xf6 })); }, false },
        { "package, other length", [] { return new NextPackageResponse (1, 371, bytes ({ 0xf0 })); },
          [] { return new NextPackageResponse (1, 371, bytes ({ 0xf0, 0xf7 })); }, false },
        { "package, other index", [] { return new NextPackageResponse (1, 371, {}); },
          [] { return new NextPackageResponse (2, 371, {}); }, false },
        { "package, same", [] { return new NextPackageResponse (370, 371, bytes ({ 1, 2 })); },
          [] { return new NextPackageResponse (370, 371, bytes ({ 1, 2 })); }, true },
        { "model id", [] { return new ModelIdResponse (0x1b); }, [] { return new ModelIdResponse (0x1c); }, false },
        { "device name", [] { return new DeviceFound ("Zorvy"); }, [] { return new DeviceFound ("Zorvy boot"); }, false },
        { "status", [] { return new UpdateStatus (0); }, [] { return new UpdateStatus (1); }, false },
        { "close, asked or confirmed", [] { return new CloseRequest(); }, [] { return new CloseRequest (CloseRequest::Reason::confirmed); }, false },
        { "close, confirmed or asked again", [] { return new CloseRequest (CloseRequest::Reason::confirmed); },
          [] { return new CloseRequest (CloseRequest::Reason::askedAgain); }, false },
        { "close, both confirmed", [] { return new CloseRequest (CloseRequest::Reason::confirmed); },
          [] { return new CloseRequest (CloseRequest::Reason::confirmed); }, true },
        { "not found, search goes on or is over", [] { return new DeviceNotFound (DeviceNotFound::Search::goesOn); }, [] { return new DeviceNotFound(); }, false },
        { "under way, other part", [] { return new UpdateUnderWay (UpdateUnderWay::Part::sending, 3); },
          [] { return new UpdateUnderWay (UpdateUnderWay::Part::restarting, 3); }, false },
        { "under way, other time", [] { return new UpdateUnderWay (UpdateUnderWay::Part::sending, 3); },
          [] { return new UpdateUnderWay (UpdateUnderWay::Part::sending, 4); }, false },
        { "under way, same", [] { return new UpdateUnderWay (UpdateUnderWay::Part::sending, 3); },
          [] { return new UpdateUnderWay (UpdateUnderWay::Part::sending, 3); }, true },
    };

    for (const auto& c : cases)
    {
        // Two separate objects per row, so equals never compares an object with itself and a true
        // result cannot come from identity.
        juce::Message::Ptr a (c.a()), b (c.b());
        const auto& first = static_cast<BaseMessage&> (*a);
        const auto& second = static_cast<BaseMessage&> (*b);
        // The row's `what` text is streamed into the failure output so the failing row is named.
        EXPECT_EQ (first.equals (second), c.equal) << c.what;
        // Swapping the operands checks symmetry; for example, a text message and a help response
        // with the same text must differ from either side.
        EXPECT_EQ (second.equals (first), c.equal) << c.what;
    }
}
