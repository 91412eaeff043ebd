#pragma once

#include "app/UpdateRecord.h"
#include "message/BaseMessage.h"
#include "message/UpdateUnderWay.h"

#include <optional>
#include <ostream>
#include <utility>
#include <vector>

// The run's events for scripts (--json): one JSON object a line, each with
// the schema's "version" (docs/json-events.md). Fed from the same messages
// as the lines for people on standard error, which stay there.
class JsonEvents
{
public:
    static constexpr int version = 1;

    explicit JsonEvents (std::ostream& out);

    // A message that the Controller has handled: a pedal found, a status
    // text, the progress by tenths.
    void observe (const message::BaseMessage& message);

    // A pedal that a search found; its name is its port name.
    void pedal (const juce::String& port, const juce::String& identity);
    void status (const juce::String& text);
    void verdict (const UpdateOutcome& outcome);
    void end (int exitCode);

private:
    void progress (double progress);
    void underWay (message::UpdateUnderWay::Part part, int secondsLeft);
    using Fields = std::vector<std::pair<const char*, juce::var>>;
    void write (const juce::String& event, const Fields& fields);
    static juce::String valueText (const juce::var& value);
    static juce::String quoted (const juce::String& text);
    static juce::String escaped (juce::juce_wchar c);

    std::ostream& out;
    int tenthsWritten = 0;
    std::optional<message::UpdateUnderWay::Part> partWritten;
};
