#!/usr/bin/env bash
# Closing the main window in the middle of an update, or while the start-up
# search still runs, ends the program within a second, without an abort or a
# sanitizer report, with the exit status of the rule: 255 in an automatic run
# (the pedal was not updated), and in an interactive run the result so far,
# 0, since nothing has failed yet.
#   close-during-update.sh <demo program> [limit in ms, default 1000]
source "$(dirname "$0")/demo-lib.sh"
demo=$1
closeLimitMs=${2:-1000}

work=$(mktemp -d)
trap 'kill "${demo_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# The moments, by the virtual pedal's record: the pause after the opening
# frame, the data frames, and the pedal's restart while the updater waits to
# find it again.
declare -A momentLine=(
    [pause]="opening frame"
    [frames]="data frame 100"
    [reconnect]="restart, back in"
)

close_and_expect() {
    local what=$1 expected=$2 record=$3 closed status elapsed
    closed=$(milliseconds_now)
    close_main_window
    wait_for_demo_exit "$closeLimitMs"
    status=$demo_status
    elapsed=$(($(milliseconds_now) - closed))

    [[ "$status" != running ]] || fail "$what: still running after $closeLimitMs ms"
    [[ "$status" == "$expected" ]] || fail "$what: exit status $status, expected $expected"
    expect_clean_stderr "$record.stderr"
    echo "ok: $what ended in $elapsed ms with exit status $status"
}

# Two pairs of the pedal's name: the search pings them in four rounds, over a
# second, and the window is up, with its update button disabled, meanwhile.
for mode in automatic interactive; do
    record=$work/$mode-search.txt
    if [[ $mode == automatic ]]; then
        start_demo "$demo" second-pair "$record" --autoupdate
        expected=255
    else
        start_demo "$demo" second-pair "$record"
        expected=0
    fi
    wait_until 2 "the device line painted while the search runs" has_dark_pixels "$main_window" "${deviceLineAfterPrefix[@]}"
    ! update_button_enabled || fail "$mode run: the update button enabled before the search has ended"
    close_and_expect "$mode run closed during the start-up search" "$expected" "$record"
done

for mode in automatic interactive; do
    for moment in pause frames reconnect; do
        record=$work/$mode-$moment.txt
        if [[ $mode == automatic ]]; then
            start_demo "$demo" boot "$record" --autoupdate
            expected=255
        else
            start_demo "$demo" boot "$record"
            wait_until 20 "the pedal answering the search" record_has "$record" "ping answered"
            wait_until 10 "the update button enabled" update_button_enabled
            click_in_main_window "${updateButtonCentre[@]}"
            expected=0
        fi
        wait_until 60 "$moment" record_has "$record" "${momentLine[$moment]}"

        close_and_expect "$mode run closed during $moment" "$expected" "$record"
    done
done
