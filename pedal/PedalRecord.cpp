/*
 * Keeps bounded, lock-guarded histories of frames, of gaps between data frames and of verdict
 * events, plus the latest revision. When a log file is set, each entry also becomes a line in that
 * file. Each add method writes its line and stores its entry under one lock, so the file and the
 * histories list entries in the same order. The getters copy the deques into vectors under the
 * lock, handing callers a snapshot.
 */
#include "pedal/PedalRecord.h"

namespace pedal
{
namespace
{
// Enough of a frame to tell which it was; its size says the rest.
constexpr int loggedFrameBytes = 12;

// Drops the oldest entry once maxEntries is exceeded, so each history holds at most that many.
template <typename Entry>
void keep (std::deque<Entry>& entries, Entry entry)
{
    entries.push_back (std::move (entry));
    if (entries.size() > PedalRecord::maxEntries)
        entries.pop_front();
}

juce::String verdictName (PedalRecord::Verdict verdict)
{
    switch (verdict)
    {
        case PedalRecord::Verdict::accepted:
            return "accepted";
        case PedalRecord::Verdict::rejected:
            return "rejected";
        case PedalRecord::Verdict::lost:
            return "lost";
        case PedalRecord::Verdict::ignored:
            return "ignored";
    }
    // Reached only for a value outside the four named verdicts, which then gets an empty name.
    return {};
}

juce::String describe (const juce::Array<juce::uint8>& bytes)
{
    // A 20-byte frame logs its first 12 bytes in hex, then " ...", then " (20 bytes)".
    auto text = juce::String::toHexString (bytes.begin(), juce::jmin (bytes.size(), loggedFrameBytes)).toUpperCase();
    if (bytes.size() > loggedFrameBytes)
        text << " ...";
    return text + " (" + juce::String (bytes.size()) + " bytes)";
}

juce::String timeText (double ms)
{
    // One decimal place: 12.34 ms is written "12.3".
    return juce::String (ms, 1);
}
} // namespace

PedalRecord::PedalRecord (juce::File file)
    : logFile (std::move (file))
{
}

void PedalRecord::addFrame (double arrivalMs, const juce::MidiMessage& message)
{
    Frame frame { arrivalMs, {} };
    frame.bytes.addArray (message.getRawData(), message.getRawDataSize());
    // Every frame of an update is kept: at its size, not with room to grow.
    frame.bytes.minimiseStorageOverheads();

    const juce::ScopedLock sl (lock);
    log (timeText (arrivalMs) + " frame " + describe (frame.bytes));
    keep (frames, std::move (frame));
}

void PedalRecord::addDataFrameGap (double gapMs)
{
    const juce::ScopedLock sl (lock);
    log ("gap " + timeText (gapMs) + " ms");
    keep (dataFrameGaps, gapMs);
}

void PedalRecord::addEvent (double timeMs, Verdict verdict, const juce::String& text)
{
    const juce::ScopedLock sl (lock);
    log (timeText (timeMs) + " " + verdictName (verdict) + ": " + text);
    keep (events, Event { timeMs, verdict, text });
}

void PedalRecord::setRevision (juce::int32 newRevision)
{
    const juce::ScopedLock sl (lock);
    log ("revision " + juce::String (newRevision));
    revision = newRevision;
}

std::vector<PedalRecord::Frame> PedalRecord::getFrames() const
{
    const juce::ScopedLock sl (lock);
    return { frames.begin(), frames.end() };
}

std::vector<double> PedalRecord::getDataFrameGaps() const
{
    const juce::ScopedLock sl (lock);
    return { dataFrameGaps.begin(), dataFrameGaps.end() };
}

std::vector<PedalRecord::Event> PedalRecord::getEvents() const
{
    const juce::ScopedLock sl (lock);
    return { events.begin(), events.end() };
}

std::vector<PedalRecord::Event> PedalRecord::getEvents (Verdict verdict) const
{
    std::vector<Event> matching;
    // Filters the snapshot from getEvents, so the lock is held only while copying.
    for (auto& event : getEvents())
        if (event.verdict == verdict)
            matching.push_back (std::move (event));
    return matching;
}

juce::int32 PedalRecord::getRevision() const
{
    const juce::ScopedLock sl (lock);
    return revision;
}

void PedalRecord::log (const juce::String& line) const
{
    // A default File means no log. Otherwise the file is opened and appended to per line, as plain
    // text with "\n" endings; callers hold the lock, so lines from different threads never
    // interleave.
    if (logFile != juce::File())
        logFile.appendText (line + "\n", false, false, "\n");
}
} // namespace pedal
