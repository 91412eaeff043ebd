#!/usr/bin/env bash
# The console companion as a Windows script runs it: cmd waits for it, its
# lines on standard error reach the console, and %ERRORLEVEL% is its exit
# code. Each case is a batch file that runs the program and then echoes
# %ERRORLEVEL%: had cmd not waited, the echo would come before the program's
# lines, with the code of the command before. Wine's MIDI has no pedal here:
# an automatic run ends with -1 and the console view's lines, which only a
# run without a window writes.
#   console-companion.sh <zorvy-updater-cli.exe> <Wine prefix>
source "$(dirname "$0")/../process/lib.sh"
program=$1
source "$(dirname "$0")/environment.sh" "$2"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
windowsProgram=$(winepath -w "$program")

# Each case: arguments, the %ERRORLEVEL% expected, a line that the console
# must show before it.
cases=(
    "--help|0|Usage: zorvy-updater-cli (--autoupdate [--wait SECONDS] [--all] | --list) [--port NAME] [--json]"
    "--version|0|firmware: "
    "--autoupdat|2|zorvy-updater-cli: unknown option '--autoupdat'"
    "--autoupdate|-1|Device: Not found"
    "--list|-1|zorvy-updater-cli: no pedal found"
    "|-1|zorvy-updater-cli: this program opens no window"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r arguments expected line <<<"$entry"
    printf '@echo off\r\n"%s" %s 2>&1\r\necho exit code %%ERRORLEVEL%%\r\n' "$windowsProgram" "$arguments" >"$work/run.bat"
    # cmd passes the batch file's last %ERRORLEVEL% on as its own status.
    shown=$(timeout --kill-after=5 180 wine cmd /c "$(winepath -w "$work/run.bat")" 2>/dev/null | tr -d '\r') || true
    [[ "$(tail -n 1 <<<"$shown")" == "exit code $expected" ]] \
        || fail "'$arguments': expected \"exit code $expected\" last, cmd showed: $shown"
    head -n -1 <<<"$shown" | grep -qF -- "$line" || fail "'$arguments': no \"$line\" before the exit code: $shown"
    echo "ok: '$arguments': cmd waited, showed \"$line\" and exit code $expected"
done
