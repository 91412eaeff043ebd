# Shared by the process tests: run with `source`. Each test gets the program
# paths as arguments and runs under a display (xvfb-run in scripts/test).
source "$(dirname "${BASH_SOURCE[0]}")/../lib/harness.sh"

# Waits until a window of this exact title is mapped by process $2.
wait_for_window_of() {
    local title=$1 pid=$2
    timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name "^${title}\$" >/dev/null \
        || fail "no window \"$title\" from process $pid"
}
