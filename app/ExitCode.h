#pragma once

#include "core/Run.h"

// The program's exit codes, one for each way a run can end; the help, the
// README and the manual page list them in this order. A run's own ending
// (an update, or no pedal) gives the update core's codes. Failure, no pedal
// and another copy share -1, as they always have: a script tells them apart
// by the lines on standard error.
struct ExitCode
{
    static constexpr int success = core::Run::exitSuccess;
    // An update failed or was cut short, or the window could not open.
    static constexpr int failure = core::Run::exitFailure;
    static constexpr int noPedal = core::Run::exitFailure;
    static constexpr int usageError = 2;
    static constexpr int anotherCopy = -1;
};
