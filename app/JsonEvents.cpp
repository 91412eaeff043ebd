#include "app/JsonEvents.h"

#include "controller/Controller.h"
#include "core/BootMode.h"
#include "core/Texts.h"
#include "message/Messages.h"
#include "view/StatusLines.h"


namespace
{
constexpr int percentPerTenth = 10;

juce::var valueOr (const std::optional<int>& number)
{
    return number.has_value() ? juce::var (*number) : juce::var();
}
} // namespace

JsonEvents::JsonEvents (std::ostream& stream)
        : out (stream)
{
}

void JsonEvents::observe (const message::BaseMessage& message)
{
    switch (message.getCode())
    {
        case message::MessageCode::deviceFound:
        {
            const auto& found = static_cast<const message::DeviceFound&> (message);
            pedal (found.deviceName, found.identity);
            break;
        }
        case message::MessageCode::textMessage:
            status (static_cast<const message::TextMessage&> (message).text);
            break;
        case message::MessageCode::updateUnderWay:
        {
            const auto& underWayNow = static_cast<const message::UpdateUnderWay&> (message);
            underWay (underWayNow.part, underWayNow.secondsLeft);
            break;
        }
        case message::MessageCode::progressUpdate:
            progress (static_cast<const message::ProgressUpdate&> (message).progress);
            break;
        case message::MessageCode::updateStatus:
            status (juce::String (core::Texts::verdict (controller::Controller::verdictOf (static_cast<const message::UpdateStatus&> (message).status))));
            break;
        default:
            break;
    }
}

void JsonEvents::pedal (const juce::String& port, const juce::String& identity)
{
    write ("pedal", { { "port", port },
                      { "identity", identity },
                      { "mode", juce::var (core::isBootModeName (port.toStdString()) ? "boot" : "normal") } });
}

void JsonEvents::status (const juce::String& text)
{
    if (text.isEmpty())
        return;

    write ("status", { { "text", text } });
}

// Once per part of the update, as the lines say it.
void JsonEvents::underWay (message::UpdateUnderWay::Part part, int secondsLeft)
{
    if (partWritten == part)
        return;

    partWritten = part;
    status (view::StatusLines::underWay (part, secondsLeft));
}

// A tenth at a time, as the lines give it; each update starts from none.
void JsonEvents::progress (double progressNow)
{
    const auto tenths = view::StatusLines::tenthsOf (progressNow);
    if (tenths <= tenthsWritten)
        return;

    tenthsWritten = tenths;
    write ("progress", { { "percent", tenths * percentPerTenth } });
}

// The program reads no revision before an update: a pedal in boot mode is
// not asked for one.
void JsonEvents::verdict (const UpdateOutcome& outcome)
{
    write ("verdict", { { "port", outcome.port },
                        { "identity", outcome.identity },
                        { "verdict", core::verdictName (outcome.verdict) },
                        { "text", juce::String (core::Texts::verdict (outcome.verdict)) },
                        { "revisionBefore", juce::var() },
                        { "revisionAfter", valueOr (outcome.pedalRevision) },
                        { "imageRevision", valueOr (outcome.imageRevision) },
                        { "seconds", outcome.seconds } });
    tenthsWritten = 0;
    partWritten.reset();
}

void JsonEvents::end (int exitCode)
{
    write ("end", { { "exitCode", exitCode } });
}

// "version" and "event" first, then the event's own fields, on one line.
void JsonEvents::write (const juce::String& event, const Fields& fields)
{
    juce::String line;
    line << "{\"version\":" << version << ",\"event\":" << quoted (event);
    for (const auto& [name, value] : fields)
        line << ",\"" << name << "\":" << valueText (value);
    out << line << "}" << std::endl;
}

// Strings as JSON strings, numbers as they are, nothing as null.
juce::String JsonEvents::valueText (const juce::var& value)
{
    if (value.isString())
        return quoted (value.toString());
    if (value.isDouble())
        return juce::String (static_cast<double> (value), 1);
    if (value.isInt() || value.isInt64())
        return value.toString();
    return "null";
}

// Port names are a device's bytes: every character outside printable ASCII
// is written as an escape (a pair of them beyond the 16-bit range), so that
// none can end the string, the object or the line.
juce::String JsonEvents::quoted (const juce::String& text)
{
    juce::String result ("\"");
    for (auto characters = text.getCharPointer(); ! characters.isEmpty();)
    {
        const auto c = characters.getAndAdvance();
        if (c == '"' || c == '\\')
            result << "\\" << juce::String::charToString (c);
        else if (c >= 0x20 && c < 0x7f)
            result << juce::String::charToString (c);
        else
            result << escaped (c);
    }
    return result + "\"";
}

juce::String JsonEvents::escaped (juce::juce_wchar c)
{
    const auto unit = [] (int value) { return "\\u" + juce::String::toHexString (value).paddedLeft ('0', 4); };
    constexpr juce::juce_wchar firstBeyond16Bits = 0x10000;
    if (c < firstBeyond16Bits)
        return unit (static_cast<int> (c));

    const auto offset = static_cast<int> (c - firstBeyond16Bits);
    return unit (0xd800 + (offset >> 10)) + unit (0xdc00 + (offset & 0x3ff));
}
