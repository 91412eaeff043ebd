#!/usr/bin/env bash
# A user's interactive update of the Windows demo under Wine, with real X
# input: wait for the pedal, click the update button, watch the progress bar
# move, wait for the verdict, close the window through the window manager.
# Under Wine the window only repaints through the program's repaint pump, so
# every check of its pixels here is a check of that too. A picture of the
# window during the update is left in SCREENSHOT_DIR.
#   interactive-update.sh <demo launcher> <screenshot dir>
source "$(dirname "$0")/../gui/demo-lib.sh"
demo=$1 screenshots=$2

work=$(mktemp -d)
trap 'kill "${demo_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
record=$work/record.txt
mkdir -p "$screenshots"
use_window_layout "$(dirname "$demo")" "$work/window.png"
# The progress bar less its rounded ends.
readonly barInside=($((progressBar[0] + 6)) $((progressBar[1] + 2)) $((progressBar[2] - 16)) $((progressBar[3] - 4)))

# A signature of the progress bar's pixels.
progress_signature() {
    take_picture && convert "$picture" -crop "${barInside[2]}x${barInside[3]}+${barInside[0]}+${barInside[1]}" +repage -format '%#' info:
}

# Wine maps more than one X window of the title while the program starts:
# the main window is the one that reaches its size.
main_window_at_size() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$demo_pid" --name "^$mainWindowTitle\$" 2>/dev/null); do
        window_has_size "$id" && main_window=$id && return 0
    done
    return 1
}

ZORVY_VIRTUAL_PEDAL=boot ZORVY_VIRTUAL_PEDAL_RECORD=$record "$demo" 2>"$record.stderr" &
demo_pid=$!
# Wine starts a program in seconds on a quiet machine, and in more than a
# minute when every core is busy (scripts/test --stress).
wait_until 180 "the main window at its size" main_window_at_size
wait_until 180 "the pedal answering the search" record_has "$record" "ping answered"
wait_until 20 "the update button enabled for a pedal in boot mode" update_button_enabled

# A window's drop shadow is four more windows, whose state Wine and openbox
# request of each other without end: thousands of requests a second, until
# openbox is too busy to pass a close request on. A quiet window asks none.
stateRequests=$(timeout 2 xev -root -event substructure 2>/dev/null | grep -c _NET_WM_STATE || true)
((stateRequests < 10)) || fail "$stateRequests window state requests in 2 s from a window that sits still"
echo "ok: $stateRequests window state requests in 2 s from the window at rest"

click_in_main_window "${updateButtonCentre[@]}"
wait_until 20 "the update starting" record_has "$record" "opening frame"
wait_until 60 "data frame 100" record_has "$record" "data frame 100$"
early=$(progress_signature)
import -window "$main_window" "$screenshots/wine-during-update.png"
wait_until 30 "data frame 250" record_has "$record" "data frame 250$"
[[ "$(progress_signature)" != "$early" ]] || fail "the progress bar did not move between data frames 100 and 250"
echo "ok: the window repainted during the update; picture in $screenshots/wine-during-update.png"

# The click emptied the status line, and the time left is grey; the verdict
# is dark. The pedal
# comes back in normal mode, so the update button then stays disabled.
wait_until 120 "the verdict in the status line" status_has_dark_text
wait_until 5 "the update button disabled after the verdict" update_button_disabled
echo "ok: the update ran from the button to a verdict"

close_main_window
# Wine takes its time to end a process on a loaded machine too: more than a
# minute once, with every core busy and a build beside the stress run.
wait_for_demo_exit 120000
[[ "$demo_status" == 0 ]] || fail "exit status $demo_status after closing, expected 0 (success)"
echo "ok: closing the window ended the program with exit status 0"
