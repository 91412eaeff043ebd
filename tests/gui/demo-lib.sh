# Drives the demo program's windows with real X input, as a user would.
# Sourced by the end-to-end window tests and by scripts/screenshots; expects
# a display with a window manager (tests/gui/with-window-manager).
source "$(dirname "${BASH_SOURCE[0]}")/../lib/harness.sh"
source "$(dirname "${BASH_SOURCE[0]}")/window-lib.sh"

# Starts the demo in the background: start_demo <program> <scenario> <record file> [arguments...]
# Sets demo_pid and main_window; the window's pictures go beside the record.
start_demo() {
    local program=$1 scenario=$2 record=$3
    shift 3
    use_window_layout "$(dirname "$program")" "$record.png"
    ZORVY_VIRTUAL_PEDAL=$scenario ZORVY_VIRTUAL_PEDAL_RECORD=$record "$program" "$@" 2>"$record.stderr" &
    demo_pid=$!
    main_window=$(find_window 20 "^$mainWindowTitle\$" --pid "$demo_pid") || fail "no main window from the demo"
    # The window is on the desktop before it has its size and content.
    wait_until 10 "the main window at its size" window_has_size "$main_window"
}

# Waits for the demo to end: wait_for_demo_exit <milliseconds>. Sets
# demo_status to its exit status, or to "running" (and ends it) when it
# outlives the limit. Not in a subshell: only this shell can reap the demo.
wait_for_demo_exit() {
    local deadline=$(($(milliseconds_now) + $1))
    while ! process_ended "$demo_pid"; do
        if (($(milliseconds_now) >= deadline)); then
            kill "$demo_pid" 2>/dev/null || true
            wait "$demo_pid" 2>/dev/null || true
            demo_status=running
            return
        fi
        sleep 0.02
    done
    demo_status=0
    wait "$demo_pid" || demo_status=$?
}

# No sanitizer or abort report on the demo's standard error.
expect_clean_stderr() {
    if grep -E -q 'Sanitizer|runtime error|Abort|JUCE Assertion' "$1"; then
        cat "$1" >&2
        fail "the demo reported an error"
    fi
}
