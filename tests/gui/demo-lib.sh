# Drives the demo program's windows with real X input, as a user would.
# Sourced by the end-to-end window tests and by scripts/screenshots; expects
# a display with a window manager (tests/gui/with-window-manager).
source "$(dirname "${BASH_SOURCE[0]}")/../lib/harness.sh"
source "$(dirname "${BASH_SOURCE[0]}")/window-geometry.sh"
readonly updateButtonCentre=($((updateButtonX + buttonWidth / 2)) $((updateButtonY + buttonHeight / 2)))
readonly helpButtonCentre=($((helpButtonX + buttonWidth / 2)) $((helpButtonY + buttonHeight / 2)))
# Rectangles as x y width height: the update button's text, a patch of its
# face left of the text, and the device and status lines past their prefixes.
readonly updateButtonText=($((updateButtonX + 18)) $((updateButtonY + 7)) 58 16)
readonly updateButtonFace=($((updateButtonX + 4)) $((updateButtonY + 5)) 10 20)
readonly deviceLineAfterPrefix=($((lineX + 66)) "$deviceLineY" $((lineWidth - 66)) "$lineHeight")
readonly statusLineAfterPrefix=($((lineX + 66)) "$statusLineY" $((lineWidth - 66)) "$lineHeight")
# The title of the question that closing in the middle of an update asks.
readonly closeQuestionTitle="Update running"

# Starts the demo in the background: start_demo <program> <scenario> <record file> [arguments...]
# Sets demo_pid and main_window.
start_demo() {
    local program=$1 scenario=$2 record=$3
    shift 3
    ZORVY_VIRTUAL_PEDAL=$scenario ZORVY_VIRTUAL_PEDAL_RECORD=$record "$program" "$@" 2>"$record.stderr" &
    demo_pid=$!
    main_window=$(find_window 20 "^$mainWindowTitle\$" --pid "$demo_pid") || fail "no main window from the demo"
    # The window is on the desktop before it has its size and content.
    wait_until 10 "the main window at its size" window_has_size "$main_window" "$mainWindowWidth" "$mainWindowHeight"
}

window_has_size() {
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
    grep -q "^WIDTH=$2\$" <<<"$geometry" && grep -q "^HEIGHT=$3\$" <<<"$geometry"
}

# Waits for a visible window by its title: find_window <seconds> <title pattern> [xdotool options]
# Polls rather than xdotool's --sync, which gives up when some other window
# goes away while it looks. --all, since xdotool otherwise takes a window
# that meets any one condition: with --pid, the program's first window,
# whatever its title.
find_window() {
    local seconds=$1 title=$2 id
    shift 2
    local deadline=$((SECONDS + seconds))
    while ((SECONDS < deadline)); do
        id=$(xdotool search --all --onlyvisible "$@" --name "$title" 2>/dev/null | head -n1) || true
        if [[ -n "$id" ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Fraction of dark pixels (text) in a rectangle of a window: dark_fraction <window> x y width height
dark_fraction() {
    import -window "$1" png:- \
        | /usr/bin/convert png:- -crop "${4}x${5}+${2}+${3}" +repage -colorspace Gray -threshold 30% -format '%[fx:1-mean]' info:
}

# Text in a rectangle: some dark pixels, though not a rectangle dark all over,
# as a part of the window is before it is first painted.
has_dark_pixels() {
    local fraction
    fraction=$(dark_fraction "$@")
    [[ "$fraction" != "0" ]] && awk -v fraction="$fraction" 'BEGIN { exit !(fraction < 0.5) }'
}

# Enabled buttons draw their text black, disabled ones grey.
update_button_enabled() {
    has_dark_pixels "$main_window" "${updateButtonText[@]}"
}

update_button_disabled() {
    ! update_button_enabled
}

# The update button's face is green while it is enabled.
update_button_green() {
    local greenness
    greenness=$(import -window "$main_window" png:- \
        | /usr/bin/convert png:- -crop "${updateButtonFace[2]}x${updateButtonFace[3]}+${updateButtonFace[0]}+${updateButtonFace[1]}" +repage \
              -format '%[fx:mean.g - max(mean.r, mean.b)]' info:)
    awk -v g="$greenness" 'BEGIN { exit !(g > 0.15) }'
}

# A verdict, a notice or another status text beyond "Status: ": it is drawn
# dark. The time left of a running update is drawn grey, light enough not to
# count, so the verdict that follows it is seen as it comes.
status_has_dark_text() {
    has_dark_pixels "$main_window" "${statusLineAfterPrefix[@]}"
}

status_has_no_dark_text() {
    ! status_has_dark_text
}

click_in_main_window() {
    xdotool mousemove --window "$main_window" "$1" "$2" click 1
}

# The window manager's close request, as from the title bar's menu or Alt+F4.
close_main_window() {
    wmctrl -i -c "$main_window"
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

# Waits for a window to be destroyed: window_gone_within <window> <since, ms> <milliseconds>.
# Sets window_gone_ms to the time since <since>, or to "never".
window_gone_within() {
    local start=$2 deadline
    deadline=$((start + $3))
    while xwininfo -id "$1" >/dev/null 2>&1; do
        if (($(milliseconds_now) >= deadline)); then
            window_gone_ms=never
            return
        fi
        sleep 0.02
    done
    window_gone_ms=$(($(milliseconds_now) - start))
}

# No sanitizer or abort report on the demo's standard error.
expect_clean_stderr() {
    if grep -E -q 'Sanitizer|runtime error|Abort|JUCE Assertion' "$1"; then
        cat "$1" >&2
        fail "the demo reported an error"
    fi
}
