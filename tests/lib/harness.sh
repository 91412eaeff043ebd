# The one library of the shell tests: the process and window tests, the
# test machine's cases, the Wine tests, and the packaging and firmware tool
# checks source it. Waits poll for a state, never sleep a fixed time.
set -euo pipefail

# Ends the test with the reason, named after the script that failed.
fail() {
    echo "FAIL: $(basename "$0"): $*" >&2
    exit 1
}

milliseconds_now() {
    date +%s%3N
}

# poll <seconds> <interval> <command...>: runs the command every `interval`
# seconds until it succeeds; false when `seconds` pass first.
poll() {
    local seconds=$1 interval=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep "$interval"
    done
}

# wait_until <seconds> <what> <command...>: as poll, every 0.2 s, and fails
# the test naming what it waited for.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    poll "$seconds" 0.2 "$@" || fail "waited ${seconds} s for: $what"
}

# holds_for <seconds> <what> <command...>: the command succeeds at every look
# for that long; for a state that must not change.
holds_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    while ((SECONDS <= deadline)); do
        "$@" || fail "no longer true within ${seconds} s: $what"
        sleep 0.2
    done
}

# record_has <record> <event>: the virtual pedal's record (one line per
# event, "<ms> <verdict>: <event>") has the event; an extended regular
# expression.
record_has() {
    [[ -f "$1" ]] && grep -Eq "^[0-9.]+ [a-z]+: $2" "$1"
}

# A process that has exited but is not reaped yet counts as ended.
process_ended() {
    [[ ! -e /proc/$1 ]] || [[ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" == Z ]]
}

# status_of <seconds> <command...>: runs the command with a time limit and
# prints its exit status (124: the limit ended it).
status_of() {
    local limit=$1 status=0
    shift
    timeout --kill-after=5 "$limit" "$@" >/dev/null 2>&1 || status=$?
    echo "$status"
}

expect_status() {
    local what=$1 expected=$2 actual=$3
    [[ "$actual" == "$expected" ]] || fail "$what: exit status $actual, expected $expected"
    echo "ok: $what (exit status $actual)"
}

# debian_package <build folder> <folder>: makes the build's Debian package
# there with CPack and prints its path; fails with CPack's log when it cannot.
debian_package() {
    local build=$1 into=$2 deb
    cpack --config "$build/CPackConfig.cmake" -B "$into" >"$into.cpack.log" 2>&1 \
        || { cat "$into.cpack.log" >&2; fail "cpack failed in $build"; }
    deb=$(find "$into" -maxdepth 1 -name 'zorvy-updater_*.deb' | head -n 1)
    [[ -n "$deb" ]] || fail "cpack made no package in $build"
    echo "$deb"
}
