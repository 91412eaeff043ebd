#!/usr/bin/env bash
# Only one copy runs at a time. A second copy stops before it does anything
# and reports -1: it updated nothing, whatever its parameters asked. The demo
# program has a name of its own and is neither blocked nor blocking.
source "$(dirname "$0")/lib.sh"
program=$1
demo=$2

"$program" >/dev/null 2>&1 &
first=$!
trap 'kill $first 2>/dev/null || true' EXIT
wait_for_window_of "Firmware Updater" $first

expect_status "second copy with --autoupdate" 255 "$(status_of 10 "$program" --autoupdate)"
expect_status "second copy, interactive" 255 "$(status_of 10 "$program")"
kill -0 $first 2>/dev/null || fail "the first copy was disturbed"
echo "ok: the first copy still runs"

expect_status "demo program beside it (runs until closed)" 124 "$(ZORVY_VIRTUAL_PEDAL=absent status_of 6 "$demo")"
