// One real-time automatic update against the virtual pedal, measured, and
// beside it the machine's own timing of the same pauses. Prints one figure
// per line, "name value unit".

#include "MeteredPedalPorts.h"
#include "SleepBaseline.h"
#include "ThreadCpu.h"
#include "engine/UpdateSession.h"
#include "message/Messages.h"
#include "pedal/OtherDevice.h"
#include "pedal/VirtualPedal.h"
#include "protocol/Frame.h"
#include "protocol/UpdatePlan.h"
#include "timing/RealClock.h"
#include "view/MainUI.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <fstream>
#include <string>

namespace
{
constexpr int dataFrames = 369;
constexpr int automaticGapMs = protocol::UpdatePlan::automaticFrameGapMs;
constexpr int extraPairs = 5;
// The pedal's record keeps whole frames, F0 first.
constexpr auto commandIndex = static_cast<int> (protocol::frameByte (protocol::commandOffset));
constexpr int timeoutMs = 120000;
constexpr int defaultIdleSeconds = 60;
constexpr double msPerSecond = 1000.0;

double now()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// The moments of the run, as the session's Controller handles its messages.
struct RunMoments
{
    void note (const message::BaseMessage& message)
    {
        const auto code = message.getCode();
        if (code == message::MessageCode::modelIdResponse && searchStartMs == 0.0)
            searchStartMs = now();
        if (code == message::MessageCode::deviceFound && searchEndMs == 0.0)
            searchEndMs = now();

        // The run is over, as the program's would be; this is no application,
        // so the Controller's own close request ends nothing.
        if (code == message::MessageCode::updateStatus)
        {
            verdict = static_cast<const message::UpdateStatus&> (message).status;
            juce::MessageManager::getInstance()->stopDispatchLoop();
        }
    }

    double searchStartMs = 0.0;
    double searchEndMs = 0.0;
    int verdict = -1;
};

// An invisible speck on the window's panel: its first paint is the window's.
class FirstPaintProbe : public juce::Component
{
public:
    FirstPaintProbe()
    {
        setInterceptsMouseClicks (false, false);
        setOpaque (false);
    }

    void paint (juce::Graphics&) override
    {
        if (paintedMs == 0.0)
            paintedMs = now();
    }

    double paintedMs = 0.0;
};

double firstArrivalOf (const std::vector<pedal::PedalRecord::Frame>& frames, juce::uint8 command)
{
    for (const auto& frame : frames)
        if (frame.bytes.size() > commandIndex && frame.bytes[commandIndex] == command)
            return frame.arrivalMs;
    return 0.0;
}

double lastArrivalOf (const std::vector<pedal::PedalRecord::Frame>& frames, juce::uint8 command)
{
    double last = 0.0;
    for (const auto& frame : frames)
        if (frame.bytes.size() > commandIndex && frame.bytes[commandIndex] == command)
            last = frame.arrivalMs;
    return last;
}

double percentile (std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;

    std::sort (values.begin(), values.end());
    const auto index = static_cast<size_t> (std::lround (fraction * static_cast<double> (values.size() - 1)));
    return values[index];
}

void print (const char* name, double value, const char* unit)
{
    std::printf ("%s %.3f %s\n", name, value, unit);
}

void printGaps (const char* prefix, const std::vector<double>& gaps)
{
    const struct
    {
        const char* name;
        double fraction;
    } figures[] = { { "gap_smallest", 0.0 }, { "gap_p50", 0.5 }, { "gap_p99", 0.99 }, { "gap_largest", 1.0 } };

    for (const auto& figure : figures)
        print ((juce::String (prefix) + figure.name).toRawUTF8(), percentile (gaps, figure.fraction), "ms");
}

// The process's own peak of resident memory, in MiB. (getrusage's maximum
// is no use here: it includes the peak of the program that the process was
// before its exec, such as a large parent's image.)
double peakResidentMiB()
{
    std::ifstream status ("/proc/self/status");
    for (std::string line; std::getline (status, line);)
        if (line.rfind ("VmHWM:", 0) == 0)
            return std::stod (line.substr (6)) / 1024.0;
    return 0.0;
}

// The kernel's through port and other devices' ports, listed before the
// pedal's, which every search must get past.
void addOtherDevices (pedal::VirtualPortSystem& ports, std::deque<pedal::OtherDevice>& devices)
{
    for (int i = 0; i < extraPairs; ++i)
    {
        const auto name = i == 0 ? juce::String ("Midi Through Port-0") : "Synth " + juce::String (i);
        const auto input = ports.addInput (name);
        ports.addOutput (name, &devices.emplace_back (ports, i == 0 ? input : pedal::OtherDevice::noEcho));
    }
}
double processCpuSeconds()
{
    timespec time {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double> (time.tv_sec) + static_cast<double> (time.tv_nsec) / 1.0e9;
}

// The CPU seconds of an interactive window that sits idle for `seconds`
// beside the pedal: first with the watch of the port list running, then with
// the session stopped, which ends the watch. One message loop for both: JUCE's loop does not run again once
// it has been stopped.
std::pair<double, double> idleWindowCpu (engine::UpdateSession& session, int seconds)
{
    constexpr int startUpMs = 2000;
    session.start<view::MainUI>();

    double watching = 0.0, notWatching = 0.0, mark = 0.0;
    const auto phaseMs = seconds * 1000;
    juce::Timer::callAfterDelay (startUpMs, [&] { mark = processCpuSeconds(); });
    juce::Timer::callAfterDelay (startUpMs + phaseMs, [&] {
        watching = processCpuSeconds() - mark;
        session.stop();
        mark = processCpuSeconds();
    });
    juce::Timer::callAfterDelay (startUpMs + 2 * phaseMs, [&] {
        notWatching = processCpuSeconds() - mark;
        juce::MessageManager::getInstance()->stopDispatchLoop();
    });
    juce::MessageManager::getInstance()->runDispatchLoop();
    session.stop();
    return { watching, notWatching };
}

bool isIdleRun (int argc, char** argv)
{
    return argc > 1 && std::string (argv[1]) == "--idle";
}
} // namespace

// With --idle [SECONDS]: instead of the update, the CPU of an idle window
// beside the pedal, SECONDS (default 60) with the watch of the port list and
// as long without it.
int main (int argc, char** argv)
{
    const auto startMs = now();
    // Marks this a standalone program, as START_JUCE_APPLICATION does: JUCE
    // then handles X errors itself, as it does for the updater.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI juce;

    // The program's own session, on virtual ports: the others' first, then
    // the pedal's.
    const bool idle = isIdleRun (argc, argv);
    auto& clock = timing::RealClock::instance();
    auto* ports = new pedal::VirtualPortSystem (clock);
    engine::UpdateSession session (std::unique_ptr<midi::PortSystem> (ports), clock, engine::SessionOptions().withRun (idle ? protocol::RunKind::interactive : protocol::RunKind::automatic));
    std::deque<pedal::OtherDevice> others;
    addOtherDevices (*ports, others);
    MeteredPedalPorts pedalPorts (*ports);
    pedal::VirtualPedal pedal (pedal::PedalSettings::forScenario (pedal::Scenario::boot), pedalPorts, clock);
    pedal.start();

    if (idle)
    {
        const auto seconds = argc > 2 ? juce::jmax (1, std::atoi (argv[2])) : defaultIdleSeconds;
        const auto [watching, notWatching] = idleWindowCpu (session, seconds);
        const auto name = [seconds] (const char* what) { return juce::String (what) + "_" + juce::String (seconds) + "s"; };
        print (name ("cpu_idle_window_watching").toRawUTF8(), watching * msPerSecond, "ms");
        print (name ("cpu_idle_window_not_watching").toRawUTF8(), notWatching * msPerSecond, "ms");
        return 0;
    }

    RunMoments moments;
    session.observe ([&moments] (const message::BaseMessage& message) { moments.note (message); });
    auto& window = session.start<view::MainUI>();
    FirstPaintProbe probe;
    window.getContentComponent()->addAndMakeVisible (probe);
    probe.setBounds (0, 0, 1, 1);

    // The program's own loop, which sleeps until there is something to do.
    juce::Timer::callAfterDelay (timeoutMs, [] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
    juce::MessageManager::getInstance()->runDispatchLoop();
    session.stop();

    const auto processCpu = ThreadCpu::processSeconds();
    const auto pedalCpu = pedalPorts.getCpuSeconds() + ThreadCpu::secondsOfThreadsNamed ("Virtual pedal");
    const auto peakMemory = peakResidentMiB();

    if (moments.verdict != message::UpdateStatus::succeeded)
    {
        std::fprintf (stderr, "bench: the update did not succeed (status %d); the pedal's last events:\n", moments.verdict);
        const auto events = pedal.getRecord().getEvents();
        for (auto event = events.size() > 8 ? events.end() - 8 : events.begin(); event != events.end(); ++event)
            std::fprintf (stderr, "  %.0f %s\n", event->timeMs, event->text.toRawUTF8());
        return 1;
    }

    SleepBaseline baseline;
    baseline.measure (dataFrames + 1, automaticGapMs, protocol::UpdatePlan::restartWaitMs, protocol::UpdatePlan::pingAnswerWaitMs);

    const auto frames = pedal.getRecord().getFrames();
    const auto gaps = pedal.getRecord().getDataFrameGaps();
    const auto openingMs = firstArrivalOf (frames, protocol::beginCommand);
    const auto closingMs = lastArrivalOf (frames, protocol::blockCommand);
    const auto queryMs = firstArrivalOf (frames, protocol::svnNumberCommand);
    const auto transferMs = queryMs - openingMs;

    print ("start_to_first_paint", probe.paintedMs - startMs, "ms");
    print ("startup_search_6_pairs", moments.searchEndMs - moments.searchStartMs, "ms");
    print ("collection_of_371_packages", openingMs - moments.searchEndMs, "ms");
    printGaps ("", gaps);
    printGaps ("baseline_", baseline.getGaps());
    print ("reconnect_attempt", queryMs - closingMs - automaticGapMs, "ms");
    print ("transfer", transferMs, "ms");
    print ("baseline_transfer", baseline.getTotalMs(), "ms");
    print ("cpu_updater", processCpu - pedalCpu, "s");
    print ("cpu_virtual_pedal", pedalCpu, "s");
    print ("peak_memory", peakMemory, "MiB");
    print ("transfer_to_baseline_ratio", transferMs / baseline.getTotalMs(), "x");

    return queryMs > 0.0 ? 0 : 1;
}
