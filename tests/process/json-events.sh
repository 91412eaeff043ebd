#!/usr/bin/env bash
# --autoupdate --all and --json, on the demo's virtual pedals with the real
# pauses. The workshop (two pedals in boot mode, one in normal mode): both
# are updated, each verdict is its own pedal's, the third is left alone.
# Every line that --json writes is parsed against the schema.
#   json-events.sh <demo program> <json-events.py>
source "$(dirname "$0")/lib.sh"
demo=$1
events=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run <scenario> <seconds> <arguments...>: standard output and error in
# $work/out and $work/err; the exit code in $status.
run() {
    local scenario=$1 seconds=$2
    shift 2
    status=0
    ZORVY_VIRTUAL_PEDAL=$scenario env -u DISPLAY timeout --kill-after=5 "$seconds" "$demo" "$@" >"$work/out" 2>"$work/err" || status=$?
}

# expect_run <what> <status>: as expect_status, with the run's standard
# error when it differs.
expect_run() {
    [[ "$status" == "$2" ]] || fail "$1: exit status $status, expected $2: $(tail -n 5 "$work/err")"
    echo "ok: $1 (exit status $status)"
}

parsed() {
    "$events" "$work/out" || fail "$1: a line of --json breaks the schema: $(cat "$work/out")"
}

run workshop 240 --autoupdate --all --json
expect_run "workshop, --all --json" 0
summary=$(parsed "workshop, --all")
found=$(sed -n '1,3p' <<<"$summary")
[[ "$(cut -d'|' -f1,3 <<<"$found")" == $'pedal Zorvy|normal\npedal Zorvy boot|boot\npedal Zorvy boot 2|boot' ]] \
    || fail "workshop: the search's pedals are not the three: $summary"
first=$(sed -n '2p' <<<"$found" | cut -d'|' -f2)
second=$(sed -n '3p' <<<"$found" | cut -d'|' -f2)
[[ -n "$first" && -n "$second" && "$first" != "$second" ]] || fail "workshop: the pedals in boot mode share an identity: $found"
[[ "$(grep '^verdict ' <<<"$summary")" == "verdict Zorvy boot|$first|succeeded|1162"$'\n'"verdict Zorvy boot 2|$second|succeeded|1162" ]] \
    || fail "workshop: not one verdict for each pedal in boot mode, in turn: $summary"
[[ "$(tail -n 1 <<<"$summary")" == "end 0" ]] || fail "workshop: the end is not exit code 0: $summary"
for line in "zorvy-updater-demo: Zorvy: in normal mode, left alone" "zorvy-updater-demo: Zorvy boot: Firmware upgrade successful (" \
    "zorvy-updater-demo: Zorvy boot 2: Firmware upgrade successful ("; do
    grep -qF -- "$line" "$work/err" || fail "workshop: no line \"$line\" on standard error: $(cat "$work/err")"
done
(($(grep -c '^Status: Firmware upgrade successful$' "$work/err") == 2)) \
    || fail "workshop: the lines for people are not two updates: $(cat "$work/err")"
echo "ok: workshop, --all --json: two pedals updated, each verdict its own pedal's, the one in normal mode left alone"

run workshop 20 --list --json
expect_run "workshop, --list --json" 0
summary=$(parsed "--list --json")
[[ "$(cut -d'|' -f1,3 <<<"$summary")" == $'pedal Zorvy|normal\npedal Zorvy boot|boot\npedal Zorvy boot 2|boot\nend 0' ]] \
    || fail "--list --json: not the three pedals and the end: $summary"
echo "ok: workshop, --list --json: a line for each pedal, then the end"

run boot 120 --autoupdate --json
expect_run "boot, --autoupdate --json" 0
summary=$(parsed "boot, --autoupdate")
[[ "$(grep '^verdict ' <<<"$summary" | cut -d'|' -f1,3,4)" == "verdict Zorvy boot|succeeded|1162" ]] \
    || fail "boot, --json: not its verdict: $summary"
[[ "$(tail -n 1 "$work/err")" == "Status: Firmware upgrade successful" ]] \
    || fail "boot, --json: the lines for people changed: $(cat "$work/err")"
echo "ok: boot, --autoupdate --json: the verdict and the end, the lines for people as before"

run two-pedals 120 --autoupdate --all
expect_run "two-pedals, --all: the one in boot mode" 0
[[ ! -s "$work/out" ]] || fail "--all without --json wrote on standard output: $(cat "$work/out")"
(($(grep -c ': Firmware upgrade successful (' "$work/err") == 1)) || fail "two-pedals, --all: not one verdict line: $(cat "$work/err")"
echo "ok: two-pedals, --all: the pedal in boot mode updated, the other left alone"

run absent 30 --autoupdate --all --json
expect_run "absent, --all --json" 255
[[ "$(parsed "absent, --all")" == "end -1" ]] || fail "absent, --all: not the end alone: $(cat "$work/out")"
grep -qxF "zorvy-updater-demo: no pedal in boot mode found" "$work/err" || fail "absent, --all: no pedal not said: $(cat "$work/err")"
echo "ok: absent, --all --json: no pedal, no verdict, the end with -1"

run appears-later 120 --autoupdate --all --wait 10 --json
expect_run "appears-later, --all --wait 10" 0
[[ "$(parsed "appears-later" | grep -c '|succeeded|')" == 1 ]] || fail "appears-later, --all --wait: not updated: $(cat "$work/out")"
run appears-later 30 --autoupdate --all --wait 1
expect_run "appears-later, --all --wait 1: no pedal in time" 255
echo "ok: appears-later, --all --wait: waits for a pedal in boot mode, and gives up after its wait"
