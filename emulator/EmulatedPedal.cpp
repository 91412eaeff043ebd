#include "emulator/EmulatedPedal.h"

namespace emulator
{
namespace
{
// F0, the header, the command byte and the flag byte tell which frame it was.
constexpr int describedFrameBytes = 8;

juce::String verdictName (pedal::PedalRecord::Verdict verdict)
{
    using Verdict = pedal::PedalRecord::Verdict;
    switch (verdict)
    {
        case Verdict::accepted:
            return "accepted";
        case Verdict::rejected:
            return "rejected";
        case Verdict::lost:
            return "lost";
        case Verdict::ignored:
            return "ignored";
    }
    return {};
}

juce::String describeFrame (const pedal::PedalRecord::Frame& frame)
{
    const auto& bytes = frame.bytes;
    return "frame " + juce::String (frame.arrivalMs, 1) + " " + juce::String (bytes.size()) + " "
           + juce::String::toHexString (bytes.begin(), juce::jmin (bytes.size(), describedFrameBytes));
}
} // namespace

EmulatedPedal::EmulatedPedal (pedal::Scenario pedalScenario, const juce::File& logFile)
    : scenario (pedalScenario)
{
    if (scenario == pedal::Scenario::absent)
        return;

    if (scenario == pedal::Scenario::secondPair)
        silentPorts = std::make_unique<JucePedalPorts>();

    pedalPorts = std::make_unique<JucePedalPorts>();
    pedal = std::make_unique<pedal::VirtualPedal> (pedal::PedalSettings::forScenario (scenario), *pedalPorts, logFile);
}

EmulatedPedal::~EmulatedPedal()
{
    // The pedal takes its ports away as it goes, so it goes before them.
    pedal.reset();
}

bool EmulatedPedal::start()
{
    if (pedal == nullptr)
        return true;

    // Ports made first come first in the system's lists.
    if (silentPorts != nullptr)
    {
        silentPorts->appear (pedal->getPortName(), silentDevice);
        if (! silentPorts->areShown())
            return false;
    }

    pedal->start();
    return pedalPorts->areShown();
}

juce::String EmulatedPedal::getPortName() const
{
    return pedal != nullptr ? pedal->getPortName() : juce::String();
}

juce::String EmulatedPedal::describeRecord() const
{
    juce::StringArray lines;
    lines.add ("scenario " + pedal::getScenarioName (scenario));
    if (pedal == nullptr)
        return lines.joinIntoString ("\n") + "\n";

    const auto& record = pedal->getRecord();
    lines.add ("revision " + juce::String (record.getRevision()));

    for (const auto& frame : record.getFrames())
        lines.add (describeFrame (frame));

    for (const auto gap : record.getDataFrameGaps())
        lines.add ("gap " + juce::String (gap, 1));

    for (const auto& event : record.getEvents())
        lines.add ("event " + juce::String (event.timeMs, 1) + " " + verdictName (event.verdict) + " " + event.text);

    return lines.joinIntoString ("\n") + "\n";
}
} // namespace emulator
