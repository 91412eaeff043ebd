# Reads and drives the program's main window with real X input, as a user
# would. Sourced by the window tests, the test machine's cases, the Wine
# tests and scripts/screenshots, after tests/lib/harness.sh; expects a
# display with a window manager. Where the controls are comes from the
# program's own layout: the build writes it beside the programs as
# window-layout.sh (zorvy-window-layout).

# use_window_layout <folder of window-layout.sh> <picture file>: reads the
# layout, and where the checks below keep the window's last picture.
use_window_layout() {
    local layout=$1/window-layout.sh
    [[ -r "$layout" ]] || fail "no $layout: build the programs first"
    source "$layout"
    picture=$2
    updateButtonCentre=($((updateButton[0] + updateButton[2] / 2)) $((updateButton[1] + updateButton[3] / 2)))
    helpButtonCentre=($((helpButton[0] + helpButton[2] / 2)) $((helpButton[1] + helpButton[3] / 2)))
    # Rectangles as x y width height: the update button's text, a patch of
    # its face left of the text, and the device and status lines past their
    # "Device: " and "Status: ".
    updateButtonText=($((updateButton[0] + 18)) $((updateButton[1] + 7)) 58 16)
    updateButtonFace=($((updateButton[0] + 4)) $((updateButton[1] + 5)) 10 20)
    deviceLineAfterPrefix=($((deviceLine[0] + 66)) "${deviceLine[1]}" $((deviceLine[2] - 66)) "${deviceLine[3]}")
    statusLineAfterPrefix=($((statusLine[0] + 66)) "${statusLine[1]}" $((statusLine[2] - 66)) "${statusLine[3]}")
}

# The title of the question that closing in the middle of an update asks.
readonly closeQuestionTitle="Update running"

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

# window_has_size <window>: the main window's size, which it has only once
# it is laid out.
window_has_size() {
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
    grep -q "^WIDTH=${mainWindowSize[0]}\$" <<<"$geometry" && grep -q "^HEIGHT=${mainWindowSize[1]}\$" <<<"$geometry"
}

# Takes a picture of the main window, which the checks of a region read.
take_picture() {
    import -window "$main_window" "$picture" 2>/dev/null
}

# Fraction of dark pixels (text) in a rectangle of the last picture:
# dark_fraction x y width height
dark_fraction() {
    convert "$picture" -crop "${3}x${4}+${1}+${2}" +repage -colorspace Gray -threshold 30% -format '%[fx:1-mean]' info: 2>/dev/null
}

# Text in a rectangle of the last picture: some dark pixels, though not a
# rectangle dark all over, as a part of the window is before it is first
# painted.
has_text() {
    local fraction
    fraction=$(dark_fraction "$@") || return 1
    [[ -n "$fraction" && "$fraction" != "0" ]] && awk -v fraction="$fraction" 'BEGIN { exit !(fraction < 0.5) }'
}

# Enabled buttons draw their text black, disabled ones grey.
update_button_enabled() {
    take_picture && has_text "${updateButtonText[@]}"
}

update_button_disabled() {
    take_picture && ! has_text "${updateButtonText[@]}"
}

# The update button's face is green while it is enabled.
update_button_green() {
    local greenness
    take_picture || return 1
    greenness=$(convert "$picture" -crop "${updateButtonFace[2]}x${updateButtonFace[3]}+${updateButtonFace[0]}+${updateButtonFace[1]}" +repage \
                    -format '%[fx:mean.g - max(mean.r, mean.b)]' info:)
    awk -v g="$greenness" 'BEGIN { exit !(g > 0.15) }'
}

# A pedal's name on the device line, or "Searching…" while the search runs.
device_line_has_text() {
    take_picture && has_text "${deviceLineAfterPrefix[@]}"
}

# A verdict, a notice or another status text beyond "Status: ": it is drawn
# dark. The time left of a running update is drawn grey, light enough not to
# count, so the verdict that follows it is seen as it comes.
status_has_dark_text() {
    take_picture && has_text "${statusLineAfterPrefix[@]}"
}

status_has_no_dark_text() {
    take_picture && ! has_text "${statusLineAfterPrefix[@]}"
}

# A pedal's name, and the update button enabled: a pedal in boot mode, in
# one picture.
ready_to_update() {
    take_picture && has_text "${deviceLineAfterPrefix[@]}" && has_text "${updateButtonText[@]}"
}

# The verdict, and the update button disabled: the pedal came back in normal
# mode, or not at all.
verdict_with_button_disabled() {
    take_picture && has_text "${statusLineAfterPrefix[@]}" && ! has_text "${updateButtonText[@]}"
}

click_in_main_window() {
    xdotool mousemove --window "$main_window" "$1" "$2" click 1
}

# The window manager's close request, as from the title bar's menu or Alt+F4.
close_main_window() {
    wmctrl -i -c "$main_window"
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
