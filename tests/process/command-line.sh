#!/usr/bin/env bash
# "--autoupdate", whole and in any case, selects the automatic run. On a
# machine without a pedal an automatic run ends by itself with -1 (255); an
# interactive one runs until it is closed, so only the time limit ends it
# (124). Help, the version and mistakes are answered at once, without a
# display; an interactive run without a display says why it cannot go on
# and exits -1, and an automatic one runs without a window.
# An automatic run of a build that carries the stand-in firmware says so on
# standard error, where nobody watches the window; a real release says
# nothing of it. What the program says on standard error begins with its
# name, as a mistake does, never with its application name.
#   command-line.sh <program> <ON|OFF: the build carries the stand-in>
source "$(dirname "$0")/lib.sh"
program=$1
standin=$2
limit=6
notice="stand-in firmware for testing: not for a real pedal"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

errors=$(timeout --kill-after=5 $limit "$program" --autoupdate 2>&1 >/dev/null) || true
if [[ "$standin" == ON ]]; then
    grep -qxF -- "zorvy-updater: $notice" <<<"$errors" \
        || fail "--autoupdate of a stand-in build: no line \"zorvy-updater: $notice\" on standard error: $errors"
    echo "ok: --autoupdate of a stand-in build announces it on standard error"
else
    grep -qF -- "$notice" <<<"$errors" && fail "--autoupdate of a real release: a stand-in notice on standard error"
    echo "ok: --autoupdate of a real release announces no stand-in"
fi

# Where the ALSA sequencer is missing (here, unless the machine has sound),
# the program says so once, in its own words, instead of ALSA's; where it
# is there but this user may not open it, it says how to fix that.
missing="no MIDI system found: is the snd-seq kernel module loaded?"
grep -q '^ALSA lib' <<<"$errors" && fail "ALSA's own errors on standard error: $errors"
refused="no access to the MIDI system (/dev/snd/seq): add the user to the audio group and log in again, or log in at the machine"
if [[ -r /dev/snd/seq && -w /dev/snd/seq ]]; then
    grep -qF -- "$missing" <<<"$errors" && fail "a missing MIDI system reported on a machine that has one"
    echo "ok: a machine with a MIDI system hears nothing of a missing one"
elif [[ -e /dev/snd/seq ]]; then
    grep -qxF -- "zorvy-updater: $refused" <<<"$errors" || fail "a MIDI system this user may not open: not said: $errors"
    grep -qF -- "$missing" <<<"$errors" && fail "a MIDI system this user may not open reported as missing"
    echo "ok: a MIDI system this user may not open: said how to fix it"
else
    [[ "$(grep -cF -- "$missing" <<<"$errors")" == 1 ]] || fail "no MIDI system: not said exactly once on standard error: $errors"
    grep -qxF -- "zorvy-updater: $missing" <<<"$errors" || fail "no MIDI system: not said in the program's name: $errors"
    echo "ok: no MIDI system: said once on standard error, without ALSA's own errors"
fi

expect_status "--autoupdate, no pedal" 255 "$(status_of $limit "$program" --autoupdate)"
expect_status "--AUTOUPDATE" 255 "$(status_of $limit "$program" --AUTOUPDATE)"
expect_status "no parameter" 124 "$(status_of $limit "$program")"

# Each case with no display at all, as over SSH: arguments, exit status, and
# a text that standard output (out) or standard error (err) must hold.
without_display=(
    "--help|0|out|Usage: zorvy-updater [--autoupdate [--wait SECONDS] [--all] | --list] [--port NAME] [--json]"
    "-h|0|out|--version"
    "--version|0|out|firmware: "
    "--autoupdat|2|err|unknown option '--autoupdat'"
    "-autoupdate|2|err|unknown option '-autoupdate'"
    "--autoupdate --verbose|2|err|unknown option '--verbose'"
    "--autoupdate pedal|2|err|Try 'zorvy-updater --help'"
    "--autoupdate --wait|2|err|option '--wait' needs a number of seconds"
    "--autoupdate --wait 5s|2|err|invalid number of seconds for '--wait': '5s'"
    "--wait 30|2|err|'--wait' works only with --autoupdate"
    "--autoupdate --port|2|err|option '--port' needs a port name"
    "--list --autoupdate|2|err|--list and --autoupdate do not go together"
    "--list|255|err|zorvy-updater: no pedal found"
    "|255|err|zorvy-updater: no graphical display found"
    "--autoupdate|255|err|Device: Not found"
)
for entry in "${without_display[@]}"; do
    IFS='|' read -r arguments expected stream text <<<"$entry"
    read -r -a argv <<<"$arguments"
    status=0
    env -u DISPLAY timeout --kill-after=5 $limit "$program" "${argv[@]}" >"$work/out" 2>"$work/err" || status=$?
    expect_status "'$arguments' without a display" "$expected" "$status"
    grep -qF -- "$text" "$work/$stream" || fail "'$arguments' without a display: no \"$text\" on standard $stream: $(cat "$work/$stream")"
    grep -qE 'Segmentation|Abort' "$work/err" && fail "'$arguments' without a display crashed"
done
echo "ok: help, version and mistakes answered, and runs refused, without a display"

# A blank inside the one argument makes it another word, not --autoupdate.
expect_status "\"--autoupdate \" (trailing blank, so quoted)" 2 "$(status_of $limit "$program" "--autoupdate ")"
# A mistake opens no window even where there is a display.
expect_status "--autoupdat with a display" 2 "$(status_of $limit "$program" --autoupdat)"
