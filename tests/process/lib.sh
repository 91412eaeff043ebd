# Shared by the process tests: run with `source`. Each test gets the program
# paths as arguments and runs under a display (xvfb-run in scripts/test).
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs a command with a time limit; prints its exit status (124: the limit
# ended it, so it was still running).
status_of() {
    local limit=$1
    shift
    local status=0
    timeout --kill-after=5 "$limit" "$@" >/dev/null 2>&1 || status=$?
    echo "$status"
}

expect_status() {
    local what=$1 expected=$2 actual=$3
    [[ "$actual" == "$expected" ]] || fail "$what: exit status $actual, expected $expected"
    echo "ok: $what (exit status $actual)"
}

# Waits until a window of this exact title is mapped by process $2.
wait_for_window_of() {
    local title=$1 pid=$2
    timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name "^${title}\$" >/dev/null \
        || fail "no window \"$title\" from process $pid"
}
