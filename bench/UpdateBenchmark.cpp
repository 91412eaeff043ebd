// One real-time automatic update against the virtual pedal, measured.
// Prints one figure per line, "name value unit", the ratio of the transfer
// time to its floor last.

#include "controller/Controller.h"
#include "downloader/Downloader.h"
#include "message/Messages.h"
#include "midi/Midi.h"
#include "model/FirmwareClass.h"
#include "model/Model.h"
#include "pedal/ScenarioPortSystem.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr int dataFrames = 369;
constexpr double automaticGapMs = 40.0;
constexpr double reconnectDelayMs = 2500.0;
constexpr double pingLookMs = 300.0;
// The waits that the protocol prescribes from the opening frame to the read
// back: a gap after each later frame, the reconnect delay, one ping look.
constexpr double transferFloorMs = (dataFrames + 1) * automaticGapMs + reconnectDelayMs + pingLookMs;
constexpr juce::uint8 beginCommand = 0x51;
constexpr juce::uint8 svnNumberCommand = 0x03;
constexpr int commandIndex = 6;

// Notes when the automatic run asks for the update, and when it is over.
class TimedController : public controller::Controller
{
public:
    void processMessage (const message::BaseMessage& message) override
    {
        if (message.getCode() == message::MessageCode::deviceFound && updateRequestedMs == 0.0)
            updateRequestedMs = juce::Time::getMillisecondCounterHiRes();
        if (message.getCode() == message::MessageCode::updateStatus)
            verdict = static_cast<const message::UpdateStatus&> (message).status;

        Controller::processMessage (message);
    }

    double updateRequestedMs = 0.0;
    int verdict = -1;
};

double firstArrivalOf (const std::vector<pedal::PedalRecord::Frame>& frames, juce::uint8 command)
{
    for (const auto& frame : frames)
        if (frame.bytes.size() > commandIndex && frame.bytes[commandIndex] == command)
            return frame.arrivalMs;
    return 0.0;
}

double percentile (std::vector<double> values, double fraction)
{
    std::sort (values.begin(), values.end());
    const auto index = static_cast<size_t> (std::lround (fraction * static_cast<double> (values.size() - 1)));
    return values[index];
}

void print (const char* name, double value, const char* unit)
{
    std::printf ("%s %.3f %s\n", name, value, unit);
}

double cpuSeconds (const rusage& usage)
{
    return static_cast<double> (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
         + static_cast<double> (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1.0e6;
}
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;

    auto* ports = new pedal::ScenarioPortSystem (pedal::Scenario::boot);
    midi::Midi midi { std::unique_ptr<midi::PortSystem> (ports) };
    model::FirmwareClass firmware;
    TimedController controller;
    downloader::Downloader downloader (&controller, &midi, true);
    model::Model model (&controller, &firmware);
    controller.model = &model;
    controller.downloader = &downloader;
    controller.start (0);

    const auto deadline = juce::Time::getMillisecondCounter() + 120000;
    while (controller.verdict < 0 && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    downloader.stopThread (downloader::Downloader::stopTimeoutMs);

    if (controller.verdict != 0)
    {
        std::fprintf (stderr, "bench: the update did not succeed\n");
        return 1;
    }

    const auto& record = ports->getPedal()->getRecord();
    const auto frames = record.getFrames();
    const auto gaps = record.getDataFrameGaps();
    const auto openingMs = firstArrivalOf (frames, beginCommand);
    const auto transferMs = frames.back().arrivalMs - openingMs;
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);

    print ("collection_of_371_packages", openingMs - controller.updateRequestedMs, "ms");
    print ("gap_smallest", percentile (gaps, 0.0), "ms");
    print ("gap_median", percentile (gaps, 0.5), "ms");
    print ("gap_p99", percentile (gaps, 0.99), "ms");
    print ("gap_largest", percentile (gaps, 1.0), "ms");
    print ("transfer", transferMs, "ms");
    print ("transfer_floor", transferFloorMs, "ms");
    print ("cpu_time", cpuSeconds (usage), "s");
    print ("peak_memory", static_cast<double> (usage.ru_maxrss) / 1024.0, "MiB");
    print ("transfer_to_floor_ratio", transferMs / transferFloorMs, "x");
    return firstArrivalOf (frames, svnNumberCommand) > 0.0 ? 0 : 1;
}
