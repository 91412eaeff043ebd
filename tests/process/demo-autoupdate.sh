#!/usr/bin/env bash
# The demo program, as a process, updates its virtual pedal unattended and
# reports the outcome in its exit code, with the real pauses. A pedal that
# is plugged in 3 s after the start is updated when the run waits for it
# long enough, and the run gives up after its wait otherwise. Of two pedals,
# the one named with --port is updated; --list prints both.
source "$(dirname "$0")/lib.sh"
demo=$1

expect_status "unknown scenario" 255 "$(ZORVY_VIRTUAL_PEDAL=no-such-pedal status_of 10 "$demo" --autoupdate)"
expect_status "boot: the update succeeds" 0 "$(ZORVY_VIRTUAL_PEDAL=boot status_of 120 "$demo" --autoupdate)"
expect_status "never-returns: the update fails" 255 "$(ZORVY_VIRTUAL_PEDAL=never-returns status_of 120 "$demo" --autoupdate)"
expect_status "appears-later, --wait 10: the update succeeds" 0 "$(ZORVY_VIRTUAL_PEDAL=appears-later status_of 120 "$demo" --autoupdate --wait 10)"
expect_status "appears-later, --wait 1: no pedal in time" 255 "$(ZORVY_VIRTUAL_PEDAL=appears-later status_of 30 "$demo" --autoupdate --wait 1)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
ZORVY_VIRTUAL_PEDAL=two-pedals env -u DISPLAY timeout --kill-after=5 10 "$demo" --list >"$work/out" 2>"$work/err" || status=$?
expect_status "two-pedals, --list" 0 "$status"
[[ "$(cat "$work/out")" == $'Zorvy\tnormal mode\nZorvy boot 2\tboot mode' ]] || fail "--list: not one line per pedal: $(cat "$work/out")"
status=0
ZORVY_VIRTUAL_PEDAL=two-pedals env -u DISPLAY timeout --kill-after=5 10 "$demo" --list --port "Zorvy boot 2" >"$work/out" 2>/dev/null || status=$?
expect_status "two-pedals, --list --port" 0 "$status"
[[ "$(cat "$work/out")" == $'Zorvy boot 2\tboot mode' ]] || fail "--list --port: not that pedal alone: $(cat "$work/out")"
expect_status "absent, --list" 255 "$(ZORVY_VIRTUAL_PEDAL=absent status_of 10 "$demo" --list)"
expect_status "two-pedals, --port the one in boot mode: the update succeeds" 0 \
    "$(ZORVY_VIRTUAL_PEDAL=two-pedals status_of 120 "$demo" --autoupdate --port "Zorvy boot 2")"

# Without a display, as a workshop script over SSH runs it: no window, and
# standard error tells the run in plain lines, a tenth of the progress per
# line, the verdict last.
status=0
ZORVY_VIRTUAL_PEDAL=boot env -u DISPLAY timeout --kill-after=5 120 "$demo" --autoupdate >"$work/out" 2>"$work/err" || status=$?
expect_status "boot, no display: the update succeeds" 0 "$status"
[[ ! -s "$work/out" ]] || fail "no display: standard output is not empty: $(cat "$work/out")"
for line in "Device: Zorvy boot" "Progress: 10 %" "Progress: 60 %" "Progress: 100 %"; do
    grep -qxF -- "$line" "$work/err" || fail "no display: no line \"$line\" on standard error: $(cat "$work/err")"
done
[[ "$(tail -n 1 "$work/err")" == "Status: Firmware upgrade successful" ]] || fail "no display: the verdict is not the last line: $(cat "$work/err")"
lines=$(wc -l <"$work/err")
((lines <= 20)) || fail "no display: $lines lines on standard error, not one per tenth: $(cat "$work/err")"
echo "ok: boot, no display: $lines plain lines on standard error, the verdict last"

status=0
ZORVY_VIRTUAL_PEDAL=drop-frame env -u DISPLAY timeout --kill-after=5 120 "$demo" --autoupdate >/dev/null 2>"$work/err" || status=$?
expect_status "drop-frame, no display: the update fails" 255 "$status"
[[ "$(tail -n 1 "$work/err")" == "Status: Firmware upgrade failed. Please try again" ]] || fail "no display: the failure is not the last line: $(cat "$work/err")"
grep -qxF "Progress: 100 %" "$work/err" && fail "no display: a failed update shown at 100 %"
echo "ok: drop-frame, no display: the failure is the last line"
