#include "support/UpdateRun.h"
#include "timing/RealClock.h"

#include <gtest/gtest.h>

#include <algorithm>

using pedal::Scenario;
using testing_support::successText;
using testing_support::UpdateRun;

namespace
{
constexpr double automaticGapMs = 40.0;
const auto automatic = engine::SessionOptions().withRun (protocol::RunKind::automatic);
// The pedal stamps frames on its delivery thread, which may wake a little
// late for one frame and so shorten the gap to the next.
constexpr double deliveryJitterMs = 5.0;

void printGaps (std::vector<double> gaps)
{
    std::sort (gaps.begin(), gaps.end());
    std::cout << "data frame gaps: smallest " << gaps.front() << " ms, median " << gaps[gaps.size() / 2]
              << " ms, largest " << gaps.back() << " ms" << std::endl;
}
} // namespace

// Whole automatic updates with the real pauses, against the pedal's own
// timing: nothing here is shortened.
TEST (RealtimeUpdate, AutomaticUpdateLeavesThePrescribedGapBetweenDataFrames)
{
    UpdateRun run (Scenario::boot, automatic, timing::RealClock::instance(), nullptr, {});
    ASSERT_TRUE (run.waitForVerdicts (1, 90000));
    EXPECT_EQ (run.verdicts()[0], successText);

    const auto gaps = run.devices.getPedal()->getRecord().getDataFrameGaps();
    ASSERT_EQ (gaps.size(), 368u) << "one gap between each two of the 369 data frames";
    printGaps (gaps);
    EXPECT_GE (*std::min_element (gaps.begin(), gaps.end()), automaticGapMs - deliveryJitterMs);
}

TEST (RealtimeUpdate, PedalStillWritingItsFlashLosesNoFrameAtThePrescribedPace)
{
    UpdateRun run (Scenario::flashBusy, automatic, timing::RealClock::instance(), nullptr, {});
    ASSERT_TRUE (run.waitForVerdicts (1, 90000));

    EXPECT_EQ (run.verdicts()[0], successText);
    EXPECT_TRUE (run.devices.getPedal()->getRecord().getEvents (pedal::PedalRecord::Verdict::lost).empty());
}
