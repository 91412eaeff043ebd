#include "message/Messages.h"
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
               opening + tenths + "Device: Zorvy\nStatus: Device is not in boot mode\nProgress: 100 %\nStatus: Firmware upgrade successful\n");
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
