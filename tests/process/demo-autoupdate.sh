#!/usr/bin/env bash
# The demo program, as a process, updates its virtual pedal unattended and
# reports the outcome in its exit code, with the real pauses. A pedal that
# is plugged in 3 s after the start is updated when the run waits for it
# long enough, and the run gives up after its wait otherwise.
source "$(dirname "$0")/lib.sh"
demo=$1

expect_status "unknown scenario" 255 "$(ZORVY_VIRTUAL_PEDAL=no-such-pedal status_of 10 "$demo" --autoupdate)"
expect_status "boot: the update succeeds" 0 "$(ZORVY_VIRTUAL_PEDAL=boot status_of 120 "$demo" --autoupdate)"
expect_status "never-returns: the update fails" 255 "$(ZORVY_VIRTUAL_PEDAL=never-returns status_of 120 "$demo" --autoupdate)"
expect_status "appears-later, --wait 10: the update succeeds" 0 "$(ZORVY_VIRTUAL_PEDAL=appears-later status_of 120 "$demo" --autoupdate --wait 10)"
expect_status "appears-later, --wait 1: no pedal in time" 255 "$(ZORVY_VIRTUAL_PEDAL=appears-later status_of 30 "$demo" --autoupdate --wait 1)"
