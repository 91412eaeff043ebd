#!/usr/bin/env bash
# Only one copy runs at a time. A second copy stops before it does anything,
# says why in one line on standard error, and reports -1: it updated nothing,
# whatever its parameters asked. A --list of the second copy must not read as
# "no pedal found". The demo program has a name of its own and is neither
# blocked nor blocking.
source "$(dirname "$0")/lib.sh"
program=$1
demo=$2
second_copy_line="zorvy-updater: another copy of the program is already running; close it first"
work=$(mktemp -d)

"$program" >/dev/null 2>&1 &
first=$!
trap 'kill $first 2>/dev/null || true; rm -rf "$work"' EXIT
wait_for_window_of "Firmware Updater" $first

for arguments in "--autoupdate" "" "--list"; do
    read -r -a argv <<<"$arguments"
    status=0
    timeout --kill-after=5 10 "$program" "${argv[@]}" >/dev/null 2>"$work/err" || status=$?
    expect_status "second copy '$arguments'" 255 "$status"
    [[ "$(cat "$work/err")" == "$second_copy_line" ]] \
        || fail "second copy '$arguments': standard error is not the one line \"$second_copy_line\": $(cat "$work/err")"
done
echo "ok: a second copy says why it ends"
kill -0 $first 2>/dev/null || fail "the first copy was disturbed"
echo "ok: the first copy still runs"

expect_status "demo program beside it (runs until closed)" 124 "$(ZORVY_VIRTUAL_PEDAL=absent status_of 6 "$demo")"
