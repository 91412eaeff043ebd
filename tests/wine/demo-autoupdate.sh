#!/usr/bin/env bash
# The Windows demo under Wine updates its virtual pedal unattended, with the
# real pauses, and reports the outcome in its exit code: -1 on Windows, which
# Wine passes on to Linux as 255. The pedal's record shows that the update
# behind exit code 0 was whole. It prints the time from the pedal's answer
# to the ping to the opening frame: the 300 ms look and the collection of
# the frames, which once took seconds under Wine. Past 10 s something waits
# that should not (the interactive test gives a click 20 s to start).
#   demo-autoupdate.sh <demo launcher>
source "$(dirname "$0")/../process/lib.sh"
source "$(dirname "$0")/../support/pedal-record.sh"
demo=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
record=$work/boot.record
readonly leadLimitMs=10000

expect_status "unknown scenario" 255 "$(ZORVY_VIRTUAL_PEDAL=no-such-pedal status_of 60 "$demo" --autoupdate)"
expect_status "boot: the update succeeds" 0 \
    "$(ZORVY_VIRTUAL_PEDAL=boot ZORVY_VIRTUAL_PEDAL_RECORD=$record status_of 240 "$demo" --autoupdate)"
accepted=$(grep -c 'accepted: data frame [0-9]*$' "$record" || true)
[[ "$accepted" == 369 ]] || fail "boot: the pedal accepted $accepted data frames, expected 369"
grep -q 'accepted: closing frame: firmware sound, revision 1162' "$record" || fail "boot: no sound firmware at the closing frame"
grep -q 'accepted: SVN number query answered with 4 bytes of 1162' "$record" || fail "boot: the revision was not read back"
echo "ok: boot: the pedal took all 369 data frames and reported revision 1162"
lead=$(answer_to_opening_ms "$record")
[[ -n "$lead" ]] || fail "boot: no ping answer and opening frame in the record"
((lead <= leadLimitMs)) || fail "boot: the opening frame came $lead ms after the ping answer, more than $leadLimitMs ms"
echo "ok: boot: opening frame $lead ms after the ping answer"
# Of two pedals, --list prints both, one a line, as on Linux (a line may end
# in CR LF there).
listed=$(ZORVY_VIRTUAL_PEDAL=two-pedals timeout --kill-after=5 60 "$demo" --list 2>/dev/null | tr -d '\r') \
    || fail "two-pedals, --list: exit status $?"
[[ "$listed" == $'Zorvy\tnormal mode\nZorvy boot 2\tboot mode' ]] || fail "two-pedals, --list printed: $listed"
echo "ok: two-pedals, --list: both pedals, one a line"
expect_status "never-returns: the update fails" 255 "$(ZORVY_VIRTUAL_PEDAL=never-returns status_of 240 "$demo" --autoupdate)"

# A Wine server started without a display (as from an SSH session) makes no
# windows, not even the framework's hidden one for messages: the run says so
# and ends with -1 at once, instead of waiting for ever. The server is ended
# again, so that the next program starts one with the display.
prefix=$(sed -n 's/^source .*environment\.sh //p' "$demo")
(source "$(dirname "$0")/environment.sh" "$prefix" && wineserver -k 2>/dev/null; env -u DISPLAY wine cmd /c exit) || true
status=0
timeout --kill-after=5 60 "$demo" --autoupdate >/dev/null 2>"$work/no-display.err" || status=$?
(source "$(dirname "$0")/environment.sh" "$prefix" && wineserver -k 2>/dev/null) || true
expect_status "a Wine server without a display" 255 "$status"
grep -qF "no graphical display found" "$work/no-display.err" || fail "a Wine server without a display: not said: $(cat "$work/no-display.err")"
