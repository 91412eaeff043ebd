#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <deque>
#include <vector>

namespace pedal
{
// What the virtual pedal received and what it made of it. Written on the
// pedal's threads, read on any; optionally mirrored line by line to a text
// file as it happens. Times are those of the pedal's clock.
class PedalRecord
{
public:
    enum class Verdict
    {
        accepted,
        rejected,
        lost,
        ignored
    };

    struct Frame
    {
        double arrivalMs;
        juce::Array<juce::uint8> bytes;
    };

    struct Event
    {
        double timeMs;
        Verdict verdict;
        juce::String text;
    };

    // A pedal that runs for long keeps only the latest entries.
    static constexpr size_t maxEntries = 4096;

    explicit PedalRecord (juce::File logFile = {});

    void addFrame (double arrivalMs, const juce::MidiMessage& message);
    void addDataFrameGap (double gapMs);
    void addEvent (double timeMs, Verdict verdict, const juce::String& text);
    void setRevision (juce::int32 revision);

    std::vector<Frame> getFrames() const;
    std::vector<double> getDataFrameGaps() const;
    std::vector<Event> getEvents() const;
    std::vector<Event> getEvents (Verdict verdict) const;
    juce::int32 getRevision() const;

private:
    void log (const juce::String& line) const;

    juce::File logFile;
    juce::CriticalSection lock;
    std::deque<Frame> frames;
    std::deque<double> dataFrameGaps;
    std::deque<Event> events;
    juce::int32 revision = 0;
};
} // namespace pedal
