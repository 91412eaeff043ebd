#!/usr/bin/env bash
# Closing the main window in the middle of an update ends the program within
# a second, without an abort or a sanitizer report, with the exit status of
# the rule: 255 in an automatic run (the pedal was not updated), and in an
# interactive run the result so far, 0, since nothing has failed yet.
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

        closed=$(milliseconds_now)
        close_main_window
        wait_for_demo_exit "$closeLimitMs"
        status=$demo_status
        elapsed=$(($(milliseconds_now) - closed))

        [[ "$status" != running ]] || fail "$mode run closed during $moment still running after $closeLimitMs ms"
        [[ "$status" == "$expected" ]] || fail "$mode run closed during $moment: exit status $status, expected $expected"
        expect_clean_stderr "$record.stderr"
        echo "ok: $mode run closed during $moment ended in $elapsed ms with exit status $status"
    done
done
