#include "app/JsonEvents.h"
#include "message/Messages.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
juce::StringArray linesOf (const std::ostringstream& out)
{
    return juce::StringArray::fromLines (juce::String (out.str()).trimEnd());
}
} // namespace

// A port name is a device's bytes: quotes, backslashes, control characters
// and characters beyond ASCII come back whole from one line of valid JSON.
TEST (JsonEvents, APortNameOfAnyCharactersStaysOneLineOfValidJson)
{
    const juce::String hostile = juce::String ("Zorvy \"boot\"\\ ") + juce::String::charToString (7) + "\n\t"
                                 + juce::String::charToString (0x7f) + juce::String (juce::CharPointer_UTF8 ("\xc3\xa9 \xf0\x9f\x8e\xb8")) + " }{";
    std::ostringstream out;
    JsonEvents events (out);
    events.pedal (hostile, "7:128:0 7:128:0");

    const auto lines = linesOf (out);
    ASSERT_EQ (lines.size(), 1) << out.str();
    for (auto c = lines[0].getCharPointer(); ! c.isEmpty(); ++c)
        EXPECT_TRUE (*c >= 0x20 && *c < 0x7f) << "unescaped character " << static_cast<int> (*c);

    // JUCE's own parser does not join a surrogate pair: the line is checked
    // as written, and parsed back up to the pair.
    EXPECT_EQ (lines[0], R"({"version":1,"event":"pedal","port":"Zorvy \"boot\"\\ \u0007\u000a\u0009\u007f\u00e9 \ud83c\udfb8 }{",)"
                         R"("identity":"7:128:0 7:128:0","mode":"boot"})");
    juce::var parsed;
    ASSERT_TRUE (juce::JSON::parse (lines[0], parsed).wasOk()) << lines[0];
    EXPECT_EQ (parsed["port"].toString().substring (0, 20), hostile.substring (0, 20));
}

// Fed the Controller's messages: the progress a tenth at a time, each
// update from none; the verdict with what is known and null for the rest.
TEST (JsonEvents, GivesEachEventOnceWithItsFields)
{
    std::ostringstream out;
    JsonEvents events (out);
    events.observe (message::DeviceFound ("Zorvy", "a"));
    for (const auto progress : { 0.04, 0.1, 0.12, 0.25, 1.0 })
        events.observe (message::ProgressUpdate (progress));
    events.observe (message::UpdateStatus (message::UpdateStatus::succeeded));
    events.verdict ({ "Zorvy boot", "a", core::Verdict::succeeded, 1162, 1162, 23.44 });
    events.observe (message::ProgressUpdate (0.1));
    events.end (-1);

    const juce::StringArray expected {
        R"({"version":1,"event":"pedal","port":"Zorvy","identity":"a","mode":"normal"})",
        R"({"version":1,"event":"progress","percent":10})",
        R"({"version":1,"event":"progress","percent":20})",
        R"({"version":1,"event":"progress","percent":100})",
        R"({"version":1,"event":"status","text":"Firmware upgrade successful"})",
        R"({"version":1,"event":"verdict","port":"Zorvy boot","identity":"a","verdict":"succeeded","text":"Firmware upgrade successful","revisionBefore":null,"revisionAfter":1162,"imageRevision":1162,"seconds":23.4})",
        R"({"version":1,"event":"progress","percent":10})",
        R"({"version":1,"event":"end","exitCode":-1})",
    };
    EXPECT_EQ (linesOf (out).joinIntoString ("\n"), expected.joinIntoString ("\n"));
}
