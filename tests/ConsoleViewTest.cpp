#include "message/Messages.h"
#include "support/UpdateRun.h"
#include "view/ConsoleView.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
using Make = std::function<message::BaseMessage*()>;

std::vector<Make> text (const char* status)
{
    return { [status] { return new message::TextMessage (status); } };
}

// The progress values of one update up to its last frame, as the window
// receives them: the pause after the opening frame in 40 steps, then the
// data frames to 60 %.
std::vector<Make> progressOfTheFrames()
{
    using Part = message::UpdateUnderWay::Part;
    std::vector<Make> steps;
    double progress = 0.0;
    for (int step = 0; step < 40; ++step)
    {
        if (step % 2 == 0)
            steps.emplace_back ([step] { return new message::UpdateUnderWay (Part::sending, 42 - step / 2); });
        progress += 0.0025;
        steps.emplace_back ([progress] { return new message::ProgressUpdate (progress); });
    }
    for (int left = 369; left >= 0; --left)
    {
        if (left % 20 == 0)
            steps.emplace_back ([left] { return new message::UpdateUnderWay (Part::sending, 3 + left / 20); });
        const auto value = (60.0 - left * 50.0 / 371.0) / 100.0;
        steps.emplace_back ([value] { return new message::ProgressUpdate (value); });
    }
    steps.emplace_back ([] { return new message::UpdateUnderWay (Part::restarting, 3); });
    return steps;
}

std::string linesFor (const std::vector<std::vector<Make>>& parts)
{
    std::ostringstream out;
    view::ConsoleView console (nullptr, out);
    for (const auto& part : parts)
        for (const auto& make : part)
        {
            const std::unique_ptr<message::BaseMessage> message (make());
            console.processMessage (*message);
        }
    return out.str();
}

// The lines of a whole automatic run of the program on the virtual pedal,
// on simulated time, until the run has ended.
std::string linesOfAutomaticRun (pedal::Scenario scenario)
{
    testing_support::SimulatedClock clock;
    // Before the session, whose view writes to it until the session goes.
    std::ostringstream out;
    auto* ports = new pedal::VirtualPortSystem (clock);
    engine::UpdateSession session (std::unique_ptr<midi::PortSystem> (ports), clock, engine::SessionOptions().withRun (protocol::RunKind::automatic));
    pedal::ScenarioDevices devices (scenario, *ports, clock);
    bool closed = false;
    session.whenClosed ([&closed] { closed = true; });

    session.start<view::ConsoleView> (out);
    const bool ended = testing_support::runUntil (clock, [&closed] { return closed; }, 60000);
    session.stop();
    EXPECT_TRUE (ended) << pedal::getScenarioName (scenario);
    return out.str();
}

juce::StringArray linesOf (const std::string& text)
{
    return juce::StringArray::fromLines (juce::String (text).trimEnd());
}
} // namespace

TEST (ConsoleView, TellsARunWithoutAWindowInPlainLinesOnePerTenthOfProgressAndOnePerPart)
{
    const std::vector<Make> start {
        [] { return new message::ProductInfoResponse ("This software updater will update your Zorvy firmware to version 1.2.00 - R1162\n(stand-in)"); },
        [] { return new message::TextMessage ("stand-in"); },
        [] { return new message::DeviceNotFound (message::DeviceNotFound::Search::goesOn); },
        [] { return new message::DeviceNotFound (message::DeviceNotFound::Search::goesOn); },
        [] { return new message::DeviceFound ("Zorvy boot"); },
        [] { return new message::TextMessage (""); },
    };
    const std::vector<Make> back { [] { return new message::DeviceFound ("Zorvy"); } };
    const std::vector<Make> end { [] { return new message::ProgressUpdate (1.0); } };

    const std::string opening = "This software updater will update your Zorvy firmware to version 1.2.00 - R1162 (stand-in)\n"
                                "Status: stand-in\n"
                                "Device: Not found\n"
                                "Device: Zorvy boot\n";
    // One line for each part of the update, not one per second.
    const std::string tenths = "Status: Updating: keep the pedal connected. 42 s left\n"
                               "Progress: 10 %\nProgress: 20 %\nProgress: 30 %\nProgress: 40 %\nProgress: 50 %\nProgress: 60 %\n"
                               "Status: The pedal is restarting: keep it connected. 3 s left\n";

    EXPECT_EQ (linesFor ({ start, progressOfTheFrames(), back, end, text ("Firmware upgrade successful") }),
               opening + tenths + "Device: Zorvy\nProgress: 100 %\nStatus: Firmware upgrade successful\n");
    // Several pedals are named once, before the one the run takes.
    const std::vector<Make> twoPedals {
        [] { return new message::DeviceList ({ "Zorvy boot" }); },
        [] { return new message::DeviceList ({ "Zorvy", "Zorvy boot 2" }); },
        [] { return new message::DeviceFound ("Zorvy"); },
    };
    EXPECT_EQ (linesFor ({ twoPedals }), "Pedals found: Zorvy (normal mode), Zorvy boot 2 (boot mode)\nDevice: Zorvy\nStatus: Device is not in boot mode\n");
    // A failed update's bar stops where it stopped.
    EXPECT_EQ (linesFor ({ start, progressOfTheFrames(), text ("Firmware upgrade failed. Please try again") }),
               opening + tenths + "Status: Firmware upgrade failed. Please try again\n");
}

// A workshop's script searches its log for "not in boot mode". The pedal
// that comes back from its restart is in normal mode as it should be, so a
// run that updated it never says so, whatever the verdict, and the verdict
// is the last line.
TEST (ConsoleView, AutomaticRunNeverSaysTheUpdatedPedalIsNotInBootMode)
{
    struct Case
    {
        pedal::Scenario scenario;
        const char* verdict;
    };
    const Case cases[] = {
        { pedal::Scenario::boot, testing_support::successText },
        { pedal::Scenario::slowRestart, testing_support::successText },
        { pedal::Scenario::dropFrame, testing_support::failureText },
    };

    for (const auto& c : cases)
    {
        const auto lines = linesOf (linesOfAutomaticRun (c.scenario));
        const auto name = pedal::getScenarioName (c.scenario);

        EXPECT_TRUE (lines.contains ("Device: Zorvy")) << name << ": the pedal back after its restart is shown\n" << lines.joinIntoString ("\n");
        for (const auto& line : lines)
            EXPECT_FALSE (line.contains ("not in boot mode")) << name << ": " << line;
        EXPECT_EQ (lines[lines.size() - 1], juce::String ("Status: ") + c.verdict) << name;
    }
}
