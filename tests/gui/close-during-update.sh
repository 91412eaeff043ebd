#!/usr/bin/env bash
# Closing the main window while the start-up search runs ends the program
# at once, with no question: 255 in an automatic run (no pedal was updated),
# 0 in an interactive one (nothing has failed).
# Closing the main window in the middle of an update, with no other input at
# all, ends the program within the limit (the 200 ms pause at shutdown plus
# 500 ms), without an abort or a sanitizer report, and with exit status 255:
# the pedal was not updated. An automatic run closes at once. An interactive
# run first asks; Return keeps the update going, closing again ends it, and
# the time is taken from that answer.
#
# The program's own end is its window's: the main window goes last of all
# its components. A sanitizer build then adds work of its own at exit (the
# leak check), which is not the program's and which a loaded machine
# stretches, so the process gets a limit of its own there.
#   close-during-update.sh <demo program> [limit in ms, default 700] [exit limit in ms, default the limit]
source "$(dirname "$0")/demo-lib.sh"
demo=$1
closeLimitMs=${2:-700}
exitLimitMs=${3:-$closeLimitMs}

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
# How the user answers the question in an interactive run, per moment. (The
# question's own buttons are clicked in the main window's unit tests.)
declare -A answer=(
    [pause]="Return, then close again"
    [frames]="close again"
    [reconnect]="close again"
)

# JUCE may give the question a new X window after it first appeared, so a
# key sent to the window found first can meet a window that is gone: look
# it up again and send again.
press_return_in_question() {
    local attempt
    for attempt in 1 2 3 4 5; do
        xdotool key --window "$question" Return 2>/dev/null && return 0
        question=$(find_window 2 "^$closeQuestionTitle\$" --pid "$demo_pid") || true
    done
    fail "could not send Return to the question"
}

question_gone() {
    ! xdotool search --all --onlyvisible --pid "$demo_pid" --name "^$closeQuestionTitle\$" >/dev/null 2>&1
}

# Return answers "Keep updating": the question goes, the update goes on, and
# closing again asks again.
keep_updating_with_return() {
    press_return_in_question
    wait_until 10 "the question gone after Return" question_gone
    process_ended "$demo_pid" && fail "Return ended the program"
    close_main_window
    question=$(find_window 10 "^$closeQuestionTitle\$" --pid "$demo_pid") || fail "no question on closing again after Return"
}

# Answers the open question, taking the time of the answer that closes:
# answer_question <how>
answer_question() {
    [[ "$1" == "Return, then close again" ]] && keep_updating_with_return
    closed=$(milliseconds_now)
    close_main_window
}

# Waits for the demo to end after the close at $closed and checks how it
# ended: expect_exit <what> <exit status>
expect_exit() {
    local what=$1 expected=$2 gone status elapsed
    window_gone_within "$main_window" "$closed" "$closeLimitMs"
    gone=$window_gone_ms
    wait_for_demo_exit "$exitLimitMs"
    status=$demo_status
    elapsed=$(($(milliseconds_now) - closed))

    [[ "$gone" != never ]] || fail "$what: its window still there after $closeLimitMs ms"
    [[ "$status" != running ]] || fail "$what still running after $exitLimitMs ms"
    [[ "$status" == "$expected" ]] || fail "$what: exit status $status, expected $expected"
    expect_clean_stderr "$record.stderr"
    echo "ok: $what: window gone in $gone ms, process ended in $elapsed ms, exit status $status"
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
    wait_until 2 "the device line painted while the search runs" device_line_has_text
    # Until the pedal has answered, the search surely runs. A loaded machine
    # may paint only after that; the button then proves nothing.
    if record_has "$record" "ping answered"; then
        echo "note: $mode run: the pedal had answered before the window was painted; the button was not checked"
    else
        ! update_button_enabled || fail "$mode run: the update button enabled before the search has ended"
    fi
    closed=$(milliseconds_now)
    close_main_window
    expect_exit "$mode run closed during the start-up search" "$expected"
done

for mode in automatic interactive; do
    for moment in pause frames reconnect; do
        record=$work/$mode-$moment.txt
        if [[ $mode == automatic ]]; then
            start_demo "$demo" boot "$record" --autoupdate
        else
            start_demo "$demo" boot "$record"
            wait_until 20 "the pedal answering the search" record_has "$record" "ping answered"
            wait_until 10 "the update button enabled" update_button_enabled
            click_in_main_window "${updateButtonCentre[@]}"
        fi
        wait_until 60 "$moment" record_has "$record" "${momentLine[$moment]}"

        how="window manager's close"
        if [[ $mode == interactive ]]; then
            close_main_window
            question=$(find_window 10 "^$closeQuestionTitle\$" --pid "$demo_pid") || fail "no question on closing during $moment"
            process_ended "$demo_pid" && fail "interactive run closed during $moment without asking"
            how=${answer[$moment]}
            answer_question "$how"
        else
            closed=$(milliseconds_now)
            close_main_window
        fi
        expect_exit "$mode run closed during $moment ($how)" 255
    done
done
