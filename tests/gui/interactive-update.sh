#!/usr/bin/env bash
# A user's whole interactive update of the demo's virtual pedal, with real X
# input: wait for the pedal, click the green update button, wait for the
# verdict, open the help window, close the main window through the window
# manager.
#   interactive-update.sh <demo program> <scenario> <expected exit status> <enabled|disabled>
# The last argument is the update button after the verdict: it follows the
# pedal's boot mode as last seen (a pedal back updated is in normal mode),
# and a pedal that never came back is not found.
#
# What the windows show is read from their pixels only where it is plain: the
# update button's text is black when enabled and grey when disabled, its
# face green when enabled, and the status line has dark text beyond
# "Status: " while it shows a notice or a verdict. The click empties it; the
# time left of the running update is grey; the verdict is dark again. Which verdict it is, the exit status tells: the Controller
# sets the result in the same step in which it sends the verdict's text, and
# the result is the exit status. The virtual pedal's record shows when the
# pedal answered and when the update began.
source "$(dirname "$0")/demo-lib.sh"
demo=$1 scenario=$2 expected=$3 buttonAfter=$4

work=$(mktemp -d)
trap 'kill "${demo_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
record=$work/record.txt

start_demo "$demo" "$scenario" "$record"
wait_until 20 "the pedal answering the search" record_has "$record" "ping answered"
wait_until 10 "the update button enabled for a pedal in boot mode" update_button_enabled
update_button_green || fail "the enabled update button is not green"
echo "ok: $scenario: the update button is enabled, and green"

click_in_main_window "${updateButtonCentre[@]}"
wait_until 20 "the update starting" record_has "$record" "opening frame"
wait_until 10 "the status line emptied by the click, then the time left in grey" status_has_no_dark_text
update_button_green && fail "the update button is green during the update"
wait_until 180 "the verdict in the status line" status_has_dark_text
# The button's state follows the verdict's text by a message or two.
if [[ $buttonAfter == enabled ]]; then
    wait_until 5 "$scenario: the update button enabled after the verdict" update_button_enabled
else
    holds_for 1 "$scenario: the update button disabled after the verdict" update_button_disabled
fi
echo "ok: $scenario: the update ran from the button to a verdict; the button is then $buttonAfter"

click_in_main_window "${helpButtonCentre[@]}"
find_window 10 '^Firmware Update Help$' --pid "$demo_pid" >/dev/null || fail "no help window after the help button"
echo "ok: the help button opened the help window"

close_main_window
wait_for_demo_exit 5000
status=$demo_status
[[ "$status" == "$expected" ]] || fail "$scenario: exit status $status after closing, expected $expected"
expect_clean_stderr "$record.stderr"
echo "ok: $scenario: closing the window ended the program with exit status $status"
